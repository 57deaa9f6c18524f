#pragma once
// The process environment, behind an interface that tests replace.
#include <map>
#include <optional>
#include <string>

namespace zr {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> get(const std::string& name) const = 0;
  // An unset variable reads as an empty text.
  std::string value(const std::string& name) const { return get(name).value_or(""); }
  // Where a variable's value comes from, for --check: its name when it is
  // set and not empty; empty when nothing gives it one.
  virtual std::string source(const std::string& name) const {
    const std::optional<std::string> v = get(name);
    return v && !v->empty() ? name : std::string();
  }
};

class ProcessEnvironment final : public Environment {
 public:
  std::optional<std::string> get(const std::string& name) const override;
};

class MapEnvironment final : public Environment {
 public:
  MapEnvironment() = default;
  explicit MapEnvironment(std::map<std::string, std::string> vars) : vars_(std::move(vars)) {}
  std::optional<std::string> get(const std::string& name) const override {
    auto it = vars_.find(name);
    if (it == vars_.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& name, std::string v) { vars_[name] = std::move(v); }
  void unset(const std::string& name) { vars_.erase(name); }

 private:
  std::map<std::string, std::string> vars_;
};

}  // namespace zr
