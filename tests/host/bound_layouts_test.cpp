// Every binary layout is one description: its fields lie in offset order and
// cover the record without a gap or an overlap, each as wide as its encoding
// and with a label of its own; every writer of a binary file writes what its
// layout makes; what the writer puts in a field the reader takes back out of
// the same field.
#include <gtest/gtest.h>

#include <set>

#include "doortypes/catalogue.hpp"
#include "support/callers.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "services/activity_log.hpp"
#include "support/writer_call.hpp"

namespace zr {
namespace {

TEST(BoundLayouts, EveryBinaryWriterWalksItsLayout) {
  std::size_t binary_writers = 0;
  for (const FileKind& w : output_kinds()) {
    test::WriterCall call(test::sample_caller());
    const Output out = call.build(w.kind);
    const BinaryLayout* layout = described_as<BinaryLayout>(w);
    if (out.mode == Output::Mode::replace && !out.binary) {
      EXPECT_EQ(layout, nullptr) << w.kind << " is a text file";
      continue;
    }
    ++binary_writers;
    SCOPED_TRACE(std::string(w.kind));
    ASSERT_NE(layout, nullptr) << "a binary file without a layout";
    EXPECT_TRUE(layout->covers());
    EXPECT_EQ(out.bytes.size(), layout->length);
    EXPECT_EQ(out.bytes, layout->write(call.input()));

    const auto rows = layout->explain(Record(out.bytes));
    std::set<std::string_view> labels;
    for (const ExplainedField& row : rows) {
      EXPECT_FALSE(row.label.empty()) << row.offset;
      EXPECT_TRUE(labels.insert(row.label).second) << "label used twice: " << row.label;
    }
  }
  std::size_t binary_layouts = 0;
  for (const FileKind& w : output_kinds()) binary_layouts += described_as<BinaryLayout>(w) != nullptr;
  EXPECT_EQ(binary_writers, binary_layouts);
  // The activity log's record, which no writer of the table makes.
  EXPECT_TRUE(covers_record(activity_layout()));
}

// An explanation shows each field by offset, with its label and its value.
TEST(BoundLayouts, AnExplanationOfTheSampleUsers) {
  test::WriterCall call(test::sample_caller());
  const auto rows = described_as<BinaryLayout>(*find_kind("USERS(14)"))->explain(Record(call.build("USERS(14)").bytes));
  ASSERT_GE(rows.size(), 14u);
  EXPECT_EQ(rows[1].offset, 25u);
  EXPECT_EQ(rows[1].label, "city");
  EXPECT_EQ(rows[1].value, "\"SPRINGFIELD, IL         \"");
  EXPECT_EQ(rows[5].value, "\"261221\"");  // last call YYMMDD
  EXPECT_EQ(rows[11].value, "30");         // security level, a byte
  EXPECT_EQ(rows[13].value, "24");         // page length
}

// The 14.x PCBOARD.SYS and USERS written for a caller and read back give the
// values the readers take.
TEST(BoundLayouts, WhatTheFourteenWritersPutTheReadersTakeBack) {
  CallerRecord written = test::locked_caller();
  written.time_used = 7;
  written.added_minutes = 10;
  written.credit_minutes = 5;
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
