// The configuration file: any bytes, read for node 3 and for no -N. It is
// read whole or refused with a line naming the file and a line of it; what
// it gives is known keys only, each from a line of the file, "{node}" gone
// from every folder, and the run's settings and environment take it in.
#include "run/configuration.hpp"

#include <algorithm>

#include "support.hpp"

using namespace zr;

namespace {

constexpr const char* kFile = "/etc/pelorix/zr.conf";

void check_read(const std::string& text, const std::string& node) {
  Configuration config;
  try {
    config = parse_configuration(kFile, text, node);
  } catch (const Failure& f) {
    fuzz::check(f.error_number() == err::invalid_argument || f.error_number() == err::out_of_memory,
                "a configuration refused with " + std::string(f.what()));
    fuzz::check(f.plain().rfind(std::string(kFile) + " line ", 0) == 0, "a refusal naming no line: " + f.plain());
    return;
  }
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  fuzz::check(config.node == (node.empty() ? "1" : node), "read for another node: " + config.node);
  for (const auto& [key, value] : config.values) {
    const ConfigKey* k = find_configuration_key(key);
    fuzz::check(k != nullptr, "an unknown key taken: " + key);
    fuzz::check(value.line >= 1 && value.line <= lines, "a value from no line of the file: " + key);
    if (k->kind == ValueKind::folder || k->kind == ValueKind::drives) {
      fuzz::check(value.value.find(kNodeMark) == std::string::npos, "{node} left in " + key);
    }
  }
  RunSettings settings;
  apply_configuration(config, settings);
  fuzz::check(settings.configured, "a configuration read and not taken");
  fuzz::check(settings.activity_folder.empty() || settings.activity_folder.back() == '\\',
              "an activity folder without its backslash");
  MapEnvironment process;
  ConfiguredEnvironment env(process, config);
  for (const ConfigKey& k : configuration_keys()) {
    if (k.variable.empty()) continue;
    const ConfiguredValue* v = config.find(k.key);
    fuzz::check(env.value(std::string(k.variable)) == (v != nullptr ? v->value : std::string()),
                "the environment does not give the file's " + std::string(k.key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check_read(text, "3");
  check_read(text, "");
  return 0;
}
