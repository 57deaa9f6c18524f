// Every binary layout is one description: its fields lie in offset order and
// cover the record without a gap or an overlap, each as wide as its encoding
// and with a label of its own; what the writer puts in a field the reader
// takes back out of the same field.
#include <gtest/gtest.h>

#include <set>

#include "dropfiles/exitinfo_bbs.hpp"
#include "host/callers.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"

namespace zr {
namespace {

TEST(BoundLayouts, EachCoversItsRecordWithLabelledFields) {
  const BoundLayout<CallerRecord>* layouts[] = {&pcboard_sys12_layout(), &pcboard_sys14_layout(),
                                                &users12_layout(), &users14_layout(), &exitinfo_layout()};
  const std::size_t lengths[] = {128, 128, 256, 400, 903};
  for (std::size_t i = 0; i < std::size(layouts); ++i) {
    const BoundLayout<CallerRecord>& layout = *layouts[i];
    SCOPED_TRACE(std::string(layout.name));
    EXPECT_EQ(layout.length, lengths[i]);
    EXPECT_TRUE(covers_record(layout));
    std::set<std::string_view> labels;
    for (const auto& f : layout.fields) {
      EXPECT_FALSE(f.label.empty()) << f.field.offset;
      EXPECT_TRUE(labels.insert(f.label).second) << "label used twice: " << f.label;
    }
    // The explanation of the sample caller's record has one row per field.
    const Record r = write_record(layout, test::hostw::remote_caller());
    EXPECT_EQ(explain_record(layout, r).size(), layout.fields.size());
  }
}

// The 14.x PCBOARD.SYS and USERS written for the sample caller and read back
// give the values the readers take.
TEST(BoundLayouts, WhatTheFourteenWritersPutTheReadersTakeBack) {
  const CallerRecord written = test::hostw::locked_caller();
  CallerRecord read = default_caller(DateTime{2026, 12, 22, 20, 17, 5});
  read_record(pcboard_sys14_layout(), write_record(pcboard_sys14_layout(), written), read);
  read_record(users14_layout(), write_record(users14_layout(), written), read);
  EXPECT_EQ(read.full_name, written.full_name);
  EXPECT_EQ(read.first_name, written.first_name);
  EXPECT_EQ(read.last_name, written.last_name);
  EXPECT_EQ(read.password, written.password);
  EXPECT_EQ(read.graphics, written.graphics);
  EXPECT_EQ(read.caller_alarm, written.caller_alarm);
  EXPECT_EQ(read.baud_rate, written.baud_rate);
  EXPECT_EQ(read.port_digit, written.port_digit);
  EXPECT_EQ(read.comm_port, written.comm_port);
  EXPECT_EQ(read.record_number, written.record_number);
  EXPECT_EQ(read.node, written.node);
  EXPECT_EQ(read.time_left, written.time_left + written.added_minutes + written.credit_minutes);
  EXPECT_EQ(read.time_used, -written.time_used);  // written as held, read as the host stores it
  EXPECT_EQ(read.city, written.city);
  EXPECT_EQ(read.home_phone, written.home_phone);
  EXPECT_EQ(read.data_phone, written.data_phone);
  EXPECT_EQ(read.security_level, "255");  // "300", held to a byte's 255
  EXPECT_EQ(read.times_on, written.times_on);
  EXPECT_EQ(read.page_length, written.page_length);
  EXPECT_EQ(read.last_call_date, written.last_call_date);
  EXPECT_EQ(read.last_call_time, written.last_call_time);
  EXPECT_EQ(read.upload_count, written.upload_count);
  EXPECT_EQ(read.download_count, written.download_count);
}

}  // namespace
}  // namespace zr
