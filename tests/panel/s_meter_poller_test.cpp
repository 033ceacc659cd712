// The clock, the S-meter and the poll: a tick sends "SM;" after reopening the port, the reply is
// collected in any pieces; replies without digits, replies that never come and replies that
// never end.
#include "panel/s_meter_poller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cells.h"
#include "panel/meters.h"
#include "support/recording_sender.h"
#include "text/numeric.h"

namespace {

using panel::LocalTime;
using panel::Meters;
using panel::SMeterPoller;
using testing_support::cellPicture;
using testing_support::cells;
using testing_support::RecordingSender;
using Strings = std::vector<std::string>;

// Until a reading is drawn the S-meter shows "30" with all 30 cells lit; cases that expect this
// picture drew no reading.
const std::string kStartPicture = cells(0, 30, 'G');  // before the first reading

// --- meters --------------------------------------------------------------------------------

struct ReadingCase {
    // Reading passed in, with the text and cells it must produce.
    int reading;
    std::string shown;
    std::string picture;
};
std::ostream& operator<<(std::ostream& out, const ReadingCase& c) {
    return out << "reading " << c.reading;
}

class SMeter : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(SMeter, LightsOneCellPerUnit) {
    const ReadingCase& c = GetParam();
    Meters meters;
    // Every case here returns true, even 30, which matches the starting text: the first reading
    // after construction counts as a change.
    EXPECT_TRUE(meters.showReading(c.reading));
    EXPECT_EQ(meters.sMeterText(), c.shown);
    EXPECT_EQ(cellPicture(meters.sMeterCells()), c.picture);
}

// Above 30 the text shows the number but the cells stop at 30, so 45 lights 30.
INSTANTIATE_TEST_SUITE_P(Cases, SMeter,
                         ::testing::Values(ReadingCase{0, "0", cells(0, 0, 'G')},
                                           ReadingCase{15, "15", cells(0, 15, 'G')},
                                           ReadingCase{30, "30", cells(0, 30, 'G')},
                                           ReadingCase{45, "45", cells(0, 30, 'G')}));

// The power meter also starts with all 30 cells lit. A repeated 15 returns false, so nothing is
// redrawn; 0 then returns true and empties the meter.
TEST(SMeter, StartsFullyLitAndRedrawsOnlyAChangedReading) {
    Meters meters;
    EXPECT_EQ(meters.sMeterText(), "30");
    EXPECT_EQ(cellPicture(meters.sMeterCells()), kStartPicture);
    EXPECT_EQ(cellPicture(meters.powerCells()), cells(0, 30, 'O'));
    EXPECT_TRUE(meters.showReading(15));
    EXPECT_FALSE(meters.showReading(15));
    EXPECT_TRUE(meters.showReading(0));
    EXPECT_EQ(cellPicture(meters.sMeterCells()), cells(0, 0, 'G'));
}

// Each field is zero-padded to two digits; before any showTime the clock reads 00:00:00.
TEST(Clock, ShowsTwoDigitsEach) {
    Meters meters;
    EXPECT_EQ(meters.clockText(), "00:00:00");
    meters.showTime({9, 5, 0});
    EXPECT_EQ(meters.clockText(), "09:05:00");
    meters.showTime({23, 59, 59});
    EXPECT_EQ(meters.clockText(), "23:59:59");
}

// --- the poll ------------------------------------------------------------------------------

// One event of a script: a tick with the polling flag at 1 or 0, or characters from the port.
struct Event {
    // Tick calls tick with polling true, TickWithoutPolling with false, Input passes bytes to
    // onInput.
    enum Kind { Tick, TickWithoutPolling, Input } kind;
    std::string bytes;
};
const Event kTick{Event::Tick, ""};
const Event kNoPolling{Event::TickWithoutPolling, ""};
// Builds an Input event from the bytes given.
Event input(std::string bytes) {
    return {Event::Input, std::move(bytes)};
}

struct PollCase {
    const char* name;
    std::vector<Event> events;
    Strings line;  // "open" for each reopening of the port, then what was sent, in order
    std::string shown;
    std::string picture;
    // poller.waiting() expected after the last event.
    bool waiting;
};
std::ostream& operator<<(std::ostream& out, const PollCase& c) {
    return out << c.name;
}

class Poll : public ::testing::TestWithParam<PollCase> {};

TEST_P(Poll, NeverBlocksAndDrawsTheReplyItWaitsFor) {
    const PollCase& c = GetParam();
    RecordingSender sender;
    Meters meters;
    // The open function writes "open" into the sender's own log, so the expected line shows each
    // reopening just before the SM; it precedes.
    SMeterPoller poller(sender, meters, [&sender] {
        sender.log.push_back("open");
        return true;
    });
    // Seconds count from 1 at the first tick, so each tick has a distinct time to check.
    int second = 0;
    for (const Event& event : c.events) {
        switch (event.kind) {
            case Event::Tick:
            case Event::TickWithoutPolling:
                poller.tick(LocalTime{12, 0, ++second}, event.kind == Event::Tick);
                // Every tick updates the clock, polling or not.
                EXPECT_EQ(meters.clockText(), "12:00:" + text::zeroPadded(second, 2));
                break;
            case Event::Input:
                poller.onInput(event.bytes);
                break;
        }
    }
    // Sends and reopenings are checked together, in order.
    EXPECT_EQ(sender.take(), c.line);
    EXPECT_EQ(meters.sMeterText(), c.shown);
    EXPECT_EQ(cellPicture(meters.sMeterCells()), c.picture);
    EXPECT_EQ(poller.waiting(), c.waiting);
}

// One polling tick's traffic: reopen, then SM;.
const Strings kOnePoll = {"open", "SM;"};
const Strings kTwoPolls = {"open", "SM;", "open", "SM;"};
// 100 digits with no ";", a reply that never ends; the poller discards it before a later reading
// arrives.
const std::string kNeverEnding(100, '0');

// Worked: a poll waits across three ticks; the fourth reopens and polls again while still waiting,
// and SM0020; is then drawn as 20. A complete reply without digits, or another command's answer,
// ends the poll, and input in a later call is dropped; "?;SM0007;" in one call still draws 7. A
// tick without polling ends a waiting poll undrawn, and the next polling tick polls again. Bytes
// with no poll waiting, or left before one, are never its reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, Poll,
    ::testing::Values(
        PollCase{
            "reply_at_once", {kTick, input("SM0015;")}, kOnePoll, "15", cells(0, 15, 'G'), false},
        PollCase{"reply_in_pieces",
                 {kTick, input("S"), input("M00"), input("1"), input("5;")},
                 kOnePoll,
                 "15",
                 cells(0, 15, 'G'),
                 false},
        PollCase{"reading_zero_after_fifteen",
                 {kTick, input("SM0015;"), kTick, input("SM0000;")},
                 kTwoPolls,
                 "0",
                 cells(0, 0, 'G'),
                 false},
        PollCase{"tick_while_waiting_only_shows_the_time",
                 {kTick, kTick, kTick},
                 kOnePoll,
                 "30",
                 kStartPicture,
                 true},
        PollCase{"reply_that_never_comes_is_given_up_on_the_third_tick",
                 {kTick, kTick, kTick, kTick},
                 kTwoPolls,
                 "30",
                 kStartPicture,
                 true},
        PollCase{"late_reply_of_a_given_up_poll_is_taken_by_the_new_one",
                 {kTick, kTick, kTick, kTick, input("SM0020;")},
                 kTwoPolls,
                 "20",
                 cells(0, 20, 'G'),
                 false},
        // A complete reply that is no reading ends the poll; the meter keeps its picture and
        // what comes after it is no reply to a poll.
        PollCase{"a_reply_without_digits_ends_the_poll",
                 {kTick, input("SM0015;"), kTick, input("SM;"), input("SM0007;")},
                 kTwoPolls,
                 "15",
                 cells(0, 15, 'G'),
                 false},
        PollCase{"another_commands_answer_ends_the_poll",
                 {kTick, input("?;"), input("SMab12;")},
                 kOnePoll,
                 "30",
                 kStartPicture,
                 false},
        // On a noisy line every tick polls: one poll a second whatever comes back.
        PollCase{"a_noisy_line_is_polled_at_every_tick",
                 {kTick, input("?;"), kTick, input("\x17\x80;"), kTick, input("SMab12;"), kTick,
                  input("SM0004;")},
                 {"open", "SM;", "open", "SM;", "open", "SM;", "open", "SM;"},
                 "4",
                 cells(0, 4, 'G'),
                 false},
        PollCase{"reading_after_a_reply_without_digits",
                 {kTick, input("?;SM0007;")},
                 kOnePoll,
                 "7",
                 cells(0, 7, 'G'),
                 false},
        PollCase{"reply_that_never_ends_is_discarded",
                 {kTick, input("SM" + kNeverEnding), input("SM0009;")},
                 kOnePoll,
                 "9",
                 cells(0, 9, 'G'),
                 false},
        // What follows it up to a ";" is a reply of its own, no reading: the poll ends undrawn.
        PollCase{"never_ending_reply_then_its_late_end_is_not_drawn",
                 {kTick, input("SM" + kNeverEnding), input("12;")},
                 kOnePoll,
                 "30",
                 kStartPicture,
                 false},
        PollCase{"without_polling_nothing_goes_out",
                 {kNoPolling, kNoPolling},
                 {},
                 "30",
                 kStartPicture,
                 false},
        PollCase{"a_menu_page_takes_the_line_while_a_poll_waits",
                 {kTick, kNoPolling, input("SM0015;")},
                 kOnePoll,
                 "30",
                 kStartPicture,
                 false},
        PollCase{"polling_resumes_at_the_first_tick_after_the_page_closes",
                 {kTick, kNoPolling, kTick, input("SM0011;")},
                 kTwoPolls,
                 "11",
                 cells(0, 11, 'G'),
                 false},
        PollCase{"input_with_no_poll_waiting_is_dropped",
                 {input("SM0015;")},
                 {},
                 "30",
                 kStartPicture,
                 false},
        PollCase{"input_left_before_a_poll_is_not_its_reply",
                 {input("SM00"), kTick, input("15;")},
                 kOnePoll,
                 "30",
                 kStartPicture,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Poll, EqualReadingsRedrawOnlyOnce) {
    RecordingSender sender;
    Meters meters;
    SMeterPoller poller(sender, meters, [] { return true; });
    poller.tick({0, 0, 1}, true);
    // Returns true when the reading is drawn.
    EXPECT_TRUE(poller.onInput("SM0012;"));
    poller.tick({0, 0, 2}, true);
    // The same reading returns false because the meter already shows 12, yet it still ends the
    // poll.
    EXPECT_FALSE(poller.onInput("SM0012;"));
    EXPECT_FALSE(poller.waiting());
    // This open function logs nothing, so only the two SM; appear.
    EXPECT_EQ(sender.take(), (Strings{"SM;", "SM;"}));
}

// When the port cannot be opened the tick sends nothing and waits for nothing, but the clock still
// shows 00:00:01.
TEST(Poll, APortThatCannotBeOpenedIsNotPolled) {
    RecordingSender sender;
    Meters meters;
    SMeterPoller poller(sender, meters, [] { return false; });
    poller.tick({0, 0, 1}, true);
    EXPECT_EQ(sender.take(), Strings{});
    EXPECT_FALSE(poller.waiting());
    EXPECT_EQ(meters.clockText(), "00:00:01");
}

}  // namespace
