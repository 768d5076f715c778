// The test peer reads the wire as the client does: a client that splices messages or
// streams without end is not answered, loses its connection, and the next is served.
#include "tools/test_peer/test_peer.h"

#include <gtest/gtest.h>

#include <string>

#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_socket_client.h"

namespace {

using test_peer::kTestKey;
using test_peer::TestPeer;

// A client that writes whatever bytes the test makes, on a blocking socket.
class RawClient {
public:
    // The greeting goes out at once, so that what a test writes next is read as packets. A
    // constructor cannot use ASSERT macros, so the outcome is kept and each test asserts
    // Connected() before it writes.
    explicit RawClient(uint16_t port) : socket_(platform::CreateTcpSocket()) {
        connected_ = platform::ConnectWithin(socket_, platform::kLoopbackAddress, port, 2000, nullptr);
        WydBuffer greeting;
        BuildGreeting(kWydClientGreeting, sizeof kWydClientGreeting, greeting);
        Write(std::string(reinterpret_cast<const char*>(greeting.GetData()), greeting.GetSize()));
    }
    ~RawClient() { platform::CloseSocket(socket_); }

    bool Connected() const { return connected_; }
    // SendSome may take fewer bytes than it is offered, so the loop goes on from where it stopped.
    // False means the connection no longer takes data, which is how the endless stream test
    // notices that the peer has closed.
    bool Write(const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t n = platform::SendSome(socket_, bytes.data() + at, bytes.size() - at, nullptr);
            if (n <= 0) return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }
    // Whether the peer ended the connection within the time.
    bool EndedWithin(int ms) {
        // A closed connection also counts as readable, but the read then gives 0, or an error
        // after a reset. A timeout answers false, and so does a byte that really arrives, which is
        // consumed.
        platform::WaitItem item{socket_, platform::kReadable, 0};
        char byte;
        return platform::WaitForReadiness(&item, 1, ms) > 0 && platform::ReceiveSome(socket_, &byte, 1, nullptr) <= 0;
    }

    // One packet of a request: the encoded message's bytes [at, at + n).
    static std::string Packet(uint32_t id, uint32_t index, bool last, const std::string& encoded, size_t at, size_t n) {
        // Id, index and last flag are taken as given, without a check that they fit together; this
        // lets a test splice messages. The caller must keep at + n within the encoded text.
        WydPacketHeader header;
        header.type = WYD_PACKET_REQUEST;
        header.messageId = id;
        header.fragmentIndex = index;
        header.lastFlag = last;
        header.wantsReply = 1;
        WydBuffer packet;
        BuildPacket(encoded.data() + at, static_cast<uint32_t>(n), header, 1, 0, packet);
        return std::string(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
    }
    static std::string Encoded(const std::string& text) {
        // The whole message is enciphered first and cut into packets afterwards, so a fragment
        // means nothing without the rest of its own message.
        CWydMessageCodec codec(kTestKey, 128);
        const WydBytes bytes = codec.Encode({1, 40, 0, 0, 0, 0}, text.data(), text.size(), WYD_CIPHER_AES, 0);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    platform::SocketHandle socket_;
    bool connected_ = false;
};

// The next client, a real connection, is answered.
void ExpectTheNextClientServed(TestPeer& peer) {
    // Declared before the client, which is given its address, so that it outlives the client.
    platform::MessageQueue deliveries;
    deliveries.SetDiscard(DiscardDelivery);
    CWydSocketClient client(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    ASSERT_EQ(client.Connect("127.0.0.1", peer.Port(), 5, &deliveries, 0, kWydClientGreeting,
                             sizeof kWydClientGreeting, 0),
              1);
    WydMessage request, response;
    request.head[1] = 40;
    request.data = {'o', 'k'};
    WydDeliveryHead head;
    head.wantsReply = 1;
    int timedOut = 0;
    EXPECT_EQ(client.SendAndWait(head, request, &response, &timedOut, 3000), 1);
    // This holds because the fixture's responder echoes the message. A peer with another responder
    // would need another expectation here.
    EXPECT_EQ(response.data, request.data);
}

// The peer uses the same key, key bits and cipher as RawClient::Encoded and the real client, so a
// request that goes unanswered was not lost to a key mismatch.
class TestPeerReading : public ::testing::Test {
protected:
    void SetUp() override {
        peer.SetResponder([](const test_peer::ReceivedMessage& r) { return std::optional<WydMessage>(r.message); });
    }
    TestPeer peer{{kTestKey, 128, WYD_CIPHER_AES, true}};
};

TEST_F(TestPeerReading, FragmentsOfTwoMessagesAreNeverAnsweredAsOne) {
    RawClient client(peer.Port());
    ASSERT_TRUE(client.Connected());
    const std::string a = RawClient::Encoded(std::string(5000, 'A'));
    const std::string b = RawClient::Encoded(std::string(5000, 'B'));
    // Fragment 1 of message 1 is followed by fragment 2 of message 2, marked last. The indexes run
    // on correctly and just the message id differs, so a reader that watched the index alone would
    // join 4000 bytes of one with the tail of the other.
    ASSERT_TRUE(client.Write(RawClient::Packet(1, 1, false, a, 0, 4000)));
    ASSERT_TRUE(client.Write(RawClient::Packet(2, 2, true, b, 4000, b.size() - 4000)));
    // Both are dropped; a whole message after them is answered.
    const std::string whole = RawClient::Encoded("after");
    ASSERT_TRUE(client.Write(RawClient::Packet(3, 1, true, whole, 0, whole.size())));
    const auto request = peer.WaitForRequest(2000);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->messageId, 3u);
    EXPECT_EQ(std::string(request->message.data.begin(), request->message.data.end()), "after");
    EXPECT_FALSE(peer.WaitForRequest(100));
    // Dropping stray fragments is not counted as a framing error and the connection stays open,
    // unlike the endless stream below, which counts one.
    EXPECT_EQ(peer.FramingErrors(), 0);
}

TEST_F(TestPeerReading, AStreamWithoutALastFragmentEndsTheConnectionAtItsBound) {
    RawClient client(peer.Port());
    ASSERT_TRUE(client.Connected());
    const std::string a = RawClient::Encoded(std::string(3900, 'A'));
    size_t written = 0;
    // Same id, rising index, never a last flag: each packet is a valid continuation, so nothing
    // but a bound on the size can stop the peer collecting. The 25,000,000 limit ends the loop if
    // the peer has no such bound.
    for (uint32_t index = 1; written < 25'000'000; ++index) {
        if (!client.Write(RawClient::Packet(1, index, false, a, 0, a.size()))) break;
        // Counts what the socket accepted, including bytes the peer may not have read yet, so the
        // total lies near the peer's bound and does not measure it exactly.
        written += a.size();
    }
    EXPECT_LT(written, 25'000'000u) << "the peer kept reading";
    EXPECT_TRUE(client.EndedWithin(3000));
    EXPECT_EQ(peer.FramingErrors(), 1);
    // The unfinished message must not surface as a request either.
    EXPECT_FALSE(peer.WaitForRequest(0));
    ExpectTheNextClientServed(peer);
}

}  // namespace
