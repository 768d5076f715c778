// The one reader of the wire, fed bytes directly: every split of a stream gives the
// same messages, and every rule that drops a message or ends the stream holds.
#include "net/wyd_reassembler.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "net/wyd_codec.h"
#include "net/wyd_le.h"

namespace {

using codec_test::kFipsKey128;

struct Taken {
    std::string kind;  // "message", "response" or "hello"
    uint32_t id = 0;   // message id (first fragment's) or response id
    uint32_t wantsReply = 0;
    std::string text;
};

class Recorder final : public WydReassemblySink {
public:
    std::vector<Taken> taken;
    void OnMessage(const WydDeliveryHead& head, WydMessage&& m) override {
        taken.push_back({"message", head.messageId, head.wantsReply, std::string(m.data.begin(), m.data.end())});
    }
    void OnResponse(uint32_t id, WydMessage&& m) override {
        taken.push_back({"response", id, 0, std::string(m.data.begin(), m.data.end())});
    }
    void OnFirstData() override { taken.push_back({"hello", 0, 0, {}}); }
};

// Framed packets of one message, cut at maxFragment bytes of the encoded message.
class Wire {
public:
    std::string bytes;

    // Appends the message's packets (only those indexes, when given); a packet's header
    // can be changed before it goes.
    Wire& Add(uint32_t type, uint32_t id, const std::string& text, uint32_t maxFragment = 4000,
              const std::function<void(uint32_t index, WydPacketHeader&)>& change = {},
              const std::set<uint32_t>& only = {}) {
        const WydBytes encoded = codec_.Encode({1, 2, 3, 4, 5, 6}, text.data(), text.size(), WYD_CIPHER_AES, 0);
        const uint32_t count = PacketCount(encoded.size(), maxFragment);
        for (uint32_t index = 1; index <= count; ++index) {
            if (!only.empty() && !only.count(index)) continue;
            const size_t at = size_t{index - 1} * maxFragment;
            WydPacketHeader header;
            header.type = type;
            header.messageId = id;
            header.fragmentIndex = index;
            header.lastFlag = index == count;
            if (change) change(index, header);
            WydBuffer packet;
            const auto n = static_cast<uint32_t>(std::min<size_t>(maxFragment, encoded.size() - at));
            BuildPacket(encoded.data() + at, n, header, 1, 0, packet);
            bytes.append(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
        }
        return *this;
    }

private:
    CWydMessageCodec codec_{kFipsKey128.data(), 128};
};

CWydReassembler::Settings Settings(bool hello = false) {
    CWydReassembler::Settings s;
    s.key = kFipsKey128.data();
    s.firstDataIsHello = hello;
    return s;
}

bool FeedAll(CWydReassembler& r, const std::string& bytes, Recorder& sink) {
    return r.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sink);
}

TEST(WydReassembler, EverySplitOfTheStreamGivesTheSameMessages) {
    Wire wire;
    wire.Add(WYD_PACKET_REQUEST, 1, "one")
        .Add(WYD_PACKET_REQUEST, 2, std::string(9000, 'n'))  // three packets
        .Add(WYD_PACKET_RESPONSE, 7, std::string(4500, 'r'))
        .Add(WYD_PACKET_REQUEST, 3, "", 4000, [](uint32_t, WydPacketHeader& h) { h.wantsReply = 1; });
    const std::vector<std::string> expected = {"message 1 n3", "message 2 n9000", "response 7 n4500",
                                               "message 3 y0"};
    std::mt19937 random(5);
    for (const char* split : {"whole", "bytes", "random"}) {
        SCOPED_TRACE(split);
        CWydReassembler reader(Settings());
        reader.ExpectResponse(7);
        Recorder sink;
        for (size_t at = 0; at < wire.bytes.size();) {
            size_t n = wire.bytes.size() - at;
            if (split == std::string("bytes")) n = 1;
            if (split == std::string("random")) n = std::min<size_t>(n, random() % 700 + 1);
            ASSERT_TRUE(reader.Feed(reinterpret_cast<const uint8_t*>(wire.bytes.data()) + at, n, sink));
            at += n;
        }
        std::vector<std::string> got;
        for (const Taken& t : sink.taken)
            got.push_back(t.kind + " " + std::to_string(t.id) + " " + (t.wantsReply ? "y" : "n") +
                          std::to_string(t.text.size()));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

// A packet of another message, or not the next index, drops the message in progress and
// is dropped itself; a first fragment starts anew; the stream goes on.
TEST(WydReassembler, FragmentsOfAnotherMessageAreNeverSpliced) {
    const struct {
        const char* what;
        std::function<void(Wire&)> write;
    } cases[] = {
        {"the last fragment of another id",
         [](Wire& w) {
             w.Add(WYD_PACKET_REQUEST, 1, std::string(5000, 'A'), 4000, [](uint32_t i, WydPacketHeader& h) {
                 if (i == 2) h.messageId = 2;
             });
         }},
        {"an index skipped",
         [](Wire& w) {
             w.Add(WYD_PACKET_REQUEST, 1, std::string(9000, 'A'), 4000, [](uint32_t i, WydPacketHeader& h) {
                 if (i == 2) h.fragmentIndex = 3;
             });
         }},
        {"a later fragment with nothing in progress",
         [](Wire& w) {
             w.Add(WYD_PACKET_REQUEST, 1, std::string(5000, 'A'), 4000, [](uint32_t i, WydPacketHeader& h) {
                 if (i == 1) h.fragmentIndex = 2;
             });
         }},
        {"a first fragment that never ends, then a whole message",
         [](Wire& w) {
             w.Add(WYD_PACKET_REQUEST, 1, std::string(5000, 'A'), 4000,
                   [](uint32_t i, WydPacketHeader& h) { h.lastFlag = 0, h.fragmentIndex = i == 2 ? 9 : i; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wire wire;
        c.write(wire);
        wire.Add(WYD_PACKET_REQUEST, 5, std::string(5000, 'B'));
        CWydReassembler reader(Settings());
        Recorder sink;
        ASSERT_TRUE(FeedAll(reader, wire.bytes, sink));
        ASSERT_EQ(sink.taken.size(), 1u);
        EXPECT_EQ(sink.taken[0].id, 5u);
        EXPECT_EQ(sink.taken[0].text, std::string(5000, 'B'));
    }
}

TEST(WydReassembler, AMessageThatNeverEndsEndsTheStreamAtItsBound) {
    CWydReassembler reader(Settings());
    Recorder sink;
    Wire first;
    first.Add(WYD_PACKET_REQUEST, 1, std::string(3000, 'x'), 4000, [](uint32_t, WydPacketHeader& h) { h.lastFlag = 0; });
    ASSERT_TRUE(FeedAll(reader, first.bytes, sink));
    size_t fed = first.bytes.size();
    bool open = true;
    for (uint32_t index = 2; open && fed < 4 * CWydReassembler::kMaxMessageBytes; ++index) {
        Wire next;
        next.Add(WYD_PACKET_REQUEST, 1, std::string(3000, 'x'), 4000, [index](uint32_t, WydPacketHeader& h) {
            h.fragmentIndex = index;
            h.lastFlag = 0;
        });
        open = FeedAll(reader, next.bytes, sink);
        fed += next.bytes.size();
    }
    EXPECT_FALSE(open);
    EXPECT_LT(fed, CWydReassembler::kMaxMessageBytes * 11 / 10) << "ended at its bound, framing included";
    EXPECT_TRUE(reader.Failed());
    EXPECT_TRUE(sink.taken.empty());
    Wire more;
    more.Add(WYD_PACKET_REQUEST, 9, "after");
    EXPECT_FALSE(FeedAll(reader, more.bytes, sink)) << "nothing is read after a framing error";
}

TEST(WydReassembler, ALengthIsJudgedAsSoonAsItsFourBytesAreThere) {
    for (uint32_t length : {0u, 24u, 56u, 4057u, 0x80000000u}) {
        SCOPED_TRACE(length);
        CWydReassembler reader(Settings());
        Recorder sink;
        uint8_t word[4];
        StoreLe32(word, length);
        EXPECT_TRUE(reader.Feed(word, 3, sink));
        EXPECT_FALSE(reader.Feed(word + 3, 1, sink));
    }
}

TEST(WydReassembler, ResponsesCountOnlyForTheAwaitedId) {
    const struct {
        const char* what;
        uint32_t expected;  // 0: none awaited
        std::function<void(Wire&)> write;
        bool open;
        std::vector<std::string> texts;  // the responses taken
    } cases[] = {
        {"the awaited one", 4, [](Wire& w) { w.Add(WYD_PACKET_RESPONSE, 4, "yes"); }, true, {"yes"}},
        {"none awaited", 0, [](Wire& w) { w.Add(WYD_PACKET_RESPONSE, 4, "yes"); }, false, {}},
        {"an older id is ignored", 4, [](Wire& w) { w.Add(WYD_PACKET_RESPONSE, 3, "old").Add(WYD_PACKET_RESPONSE, 4, "yes"); }, true, {"yes"}},
        {"a newer id", 4, [](Wire& w) { w.Add(WYD_PACKET_RESPONSE, 5, "new"); }, false, {}},
        {"a repeated fragment is ignored", 4,
         [](Wire& w) {
             w.Add(WYD_PACKET_RESPONSE, 4, std::string(1500, 'p'), 1000, {}, {1});
             w.Add(WYD_PACKET_RESPONSE, 4, std::string(1500, 'p'), 1000);  // fragment 1 again, then 2
         },
         true, {std::string(1500, 'p')}},
        {"a gap", 4,
         [](Wire& w) {
             w.Add(WYD_PACKET_RESPONSE, 4, std::string(2500, 'g'), 1000, [](uint32_t i, WydPacketHeader& h) {
                 if (i == 2) h.fragmentIndex = 3;
             });
         },
         false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wire wire;
        c.write(wire);
        CWydReassembler reader(Settings());
        reader.ExpectResponse(c.expected);
        Recorder sink;
        EXPECT_EQ(FeedAll(reader, wire.bytes, sink), c.open);
        std::vector<std::string> texts;
        for (const Taken& t : sink.taken) texts.push_back(t.text);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(WydReassembler, TheWaitingModesFirstDataIsOnlyAHello) {
    CWydReassembler reader(Settings(true));
    Recorder sink;
    Wire wire;
    wire.Add(WYD_PACKET_REQUEST, 1, "dropped with the hello");
    ASSERT_TRUE(FeedAll(reader, "any bytes at all" + wire.bytes, sink));
    Wire next;
    next.Add(WYD_PACKET_REQUEST, 2, "then messages");
    ASSERT_TRUE(FeedAll(reader, next.bytes, sink));
    ASSERT_EQ(sink.taken.size(), 2u);
    EXPECT_EQ(sink.taken[0].kind, "hello");
    EXPECT_EQ(sink.taken[1].text, "then messages");
}

// The packets the connection sends: what BuildPacket makes of each piece, back to back.
TEST(WydPackets, AMessageIsCutIntoNumberedPacketsInOneBuffer) {
    CWydMessageCodec codec(kFipsKey128.data(), 128);
    const WydBytes encoded = codec.Encode({1, 2, 3, 4, 5, 6}, std::string(9000, 'm').data(), 9000, WYD_CIPHER_AES, 0);
    ASSERT_EQ(PacketCount(encoded.size(), 4000), 3u);
    WydPacketHeader header;
    header.type = WYD_PACKET_REQUEST;
    header.messageId = 12;
    header.wantsReply = 1;
    WydBuffer wire;
    wire.Append("x", 1);  // what was there stays
    ASSERT_EQ(AppendPackets(encoded, 4000, header, 1, 0, 40, wire), 3u);
    std::string expected = "x";
    for (uint32_t index = 1; index <= 3; ++index) {
        WydPacketHeader h = header;
        h.fragmentIndex = index;
        h.fragmentSerial = 39 + index;
        h.lastFlag = index == 3;
        const size_t at = (index - 1) * 4000;
        WydBuffer packet;
        BuildPacket(encoded.data() + at, static_cast<uint32_t>(std::min<size_t>(4000, encoded.size() - at)), h, 1, 0,
                    packet);
        expected.append(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wire.GetData()), wire.GetSize()), expected);
    for (uint32_t bad : {0u, 4001u}) EXPECT_EQ(AppendPackets(encoded, bad, header, 1, 0, 1, wire), 0u) << bad;
    EXPECT_EQ(AppendPackets({}, 4000, header, 1, 0, 1, wire), 0u);
}

}  // namespace
