// Collection of replies that arrive in pieces, with noise, without digits or without end.
#include "link/reply_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/cat_commands.h"

namespace catlink {
namespace {

using State = ReplyCollector::State;

// Chunks are fed in order; every chunk but the last must leave the collector Waiting. reading is
// what sMeterReading gives for the finished reply: nullopt when it has no digits or is not an
// S-meter reply.
struct PiecesCase {
    const char* what;
    std::vector<std::string> chunks;
    std::string reply;  // the reply completed by the last chunk
    std::optional<int> reading;
};

class ReplyPiecesTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(ReplyPiecesTest, CompletesAtTheLastPieceOnly) {
    ReplyCollector collector;
    const auto& chunks = GetParam().chunks;
    // The i + 1 < size bound keeps the last chunk for the Complete check. chunks.back() needs at
    // least one chunk in every case.
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        EXPECT_EQ(collector.feed(chunks[i]), State::Waiting) << GetParam().what << " piece " << i;
    }
    ASSERT_EQ(collector.feed(chunks.back()), State::Complete) << GetParam().what;
    EXPECT_EQ(collector.reply(), GetParam().reply);
    EXPECT_EQ(cat::sMeterReading(collector.reply()), GetParam().reading);
}

// Bytes before "SM" stay in the reply, yet the reading still parses: the noise case gives 9. "?;"
// also completes as a reply, though it has no reading.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyPiecesTest,
    testing::Values(PiecesCase{"whole", {"SM0015;"}, "SM0015;", 15},
                    PiecesCase{"two pieces", {"SM00", "15;"}, "SM0015;", 15},
                    PiecesCase{"byte by byte", {"S", "M", "0", "0", "2", "7", ";"}, "SM0027;", 27},
                    PiecesCase{"empty pieces between", {"", "SM0", "", "003;"}, "SM0003;", 3},
                    PiecesCase{"noise before SM", {"\x80\xff", "SM0009;"}, "\x80\xffSM0009;", 9},
                    PiecesCase{"no digits", {"SM", ";"}, "SM;", std::nullopt},
                    PiecesCase{"error answer", {"?;"}, "?;", std::nullopt}));

TEST(ReplyCollector, KeepsWhatFollowsTheReplyForTheNextOne) {
    ReplyCollector collector;
    // One feed can hold several replies. Each reply() returns the next complete one, and an empty
    // feed releases one already buffered. reply() is empty while Waiting, and the trailing "SM"
    // stays pending until "0003;" completes it.
    ASSERT_EQ(collector.feed("SM0001;SM0002;SM"), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0001;");
    ASSERT_EQ(collector.feed(""), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0002;");
    EXPECT_EQ(collector.feed(""), State::Waiting);
    EXPECT_EQ(collector.reply(), "");
    EXPECT_EQ(collector.pending(), "SM");
    ASSERT_EQ(collector.feed("0003;"), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0003;");
}

TEST(ReplyCollector, GivesUpOnAReplyThatNeverEndsAndStaysBounded) {
    // With a limit of 16, fifteen characters wait and the sixteenth, still without a terminator,
    // overflows and empties pending. After that, noise never completes a reply and pending stays
    // under 16.
    ReplyCollector collector(16);
    EXPECT_EQ(collector.feed(std::string(15, 'x')), State::Waiting);
    EXPECT_EQ(collector.feed("x"), State::Overflow);
    EXPECT_TRUE(collector.pending().empty());
    for (int i = 0; i < 100; ++i) {
        EXPECT_NE(collector.feed("noise"), State::Complete);
        EXPECT_LT(collector.pending().size(), 16u);
    }
    // After giving up it collects the next real reply.
    collector.reset();
    EXPECT_EQ(collector.feed("SM0011;"), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0011;");
}

TEST(ReplyCollector, DropsAnOverlongReplyThroughItsLateTerminator) {
    ReplyCollector collector(16);
    // 20 characters then ";": too long to be a reply; the next reply in the chunk is found.
    ASSERT_EQ(collector.feed(std::string(20, 'z') + ";SM0021;"), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0021;");
    EXPECT_EQ(collector.feed(std::string(20, 'z') + ";SM00"), State::Overflow);
    EXPECT_EQ(collector.pending(), "SM00");
}

TEST(ReplyCollector, ReplyOfExactlyTheLimitIsKept) {
    // The limit includes the terminator. With 7, the seven-character "SM0015;" is kept and the
    // eight-character "SM00015;" overflows.
    ReplyCollector collector(7);
    ASSERT_EQ(collector.feed("SM0015;"), State::Complete);
    EXPECT_EQ(collector.reply(), "SM0015;");
    EXPECT_EQ(collector.feed("SM00015;"), State::Overflow);
}

TEST(ReplyCollector, ResetForgetsPendingCharacters) {
    ReplyCollector collector;
    EXPECT_EQ(collector.feed("SM00"), State::Waiting);
    // Reset drops the pending "SM00", so "14;" alone becomes the reply and has no reading.
    collector.reset();
    EXPECT_EQ(collector.feed("14;"), State::Complete);
    EXPECT_EQ(collector.reply(), "14;");
    EXPECT_EQ(cat::sMeterReading(collector.reply()), std::nullopt);
}

}  // namespace
}  // namespace catlink
