#pragma once
// Messages in memory and their delivery to the connection's owner.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/wyd_message_body.h"
#include "platform/core/message_queue.h"

// The one message that carries incoming messages and connection events to an owner:
// wParam is a WydDeliveryHead*, lParam a WydMessage*, both new and the receiver's.
inline constexpr uint32_t WM_WYD_DELIVER = 0x7E9;

// Word 1 of an event record's head.
enum : uint32_t {
    WYD_EVENT_CLOSED = 1,  // the peer ended the connection
    WYD_EVENT_ERROR = 2,   // a socket error, or bytes that break the protocol
};

// What a delivery is: a message from the server, or an event of the connection.
enum : uint32_t { WYD_DELIVERY_MESSAGE = 0, WYD_DELIVERY_EVENT = 1 };

struct WydDeliveryHead {
    uint32_t socket = 0;
    uint32_t messageId = 0;    // of the message's first fragment
    uint32_t wantsReply = 0;   // of the message's first fragment
    uint32_t serial = 0;       // the connection's serial when the first fragment arrived
    uint32_t kind = WYD_DELIVERY_MESSAGE;
    uint32_t reserved = 0;
};
static_assert(sizeof(WydDeliveryHead) == 24);

struct WydMessage {
    WydMessageHead head{};  // word 1: request id, result code, notification id or event
    std::vector<uint8_t> data;

    int32_t Length() const { return static_cast<int32_t>(data.size()); }
    uint32_t Id() const { return head[1]; }
};

// A WM_WYD_DELIVER's two records, owned.
struct WydDelivery {
    std::unique_ptr<WydDeliveryHead> head;
    std::unique_ptr<WydMessage> message;

    bool IsEvent() const { return head && head->kind == WYD_DELIVERY_EVENT; }
};

// Posts the pair to the port; on success the port owns both, otherwise they are freed.
bool PostDelivery(platform::MessagePort& port, std::unique_ptr<WydDeliveryHead> head,
                  std::unique_ptr<WydMessage> message);
// Posts the pairs in order as one batch, so the port's reader wakes once for all of
// them; those the port refuses are freed. The vector is emptied.
void PostDeliveries(platform::MessagePort& port, std::vector<WydDelivery>& deliveries);

// The receiver's side: takes ownership of a WM_WYD_DELIVER's records.
WydDelivery AdoptDelivery(const platform::Message& posted);
// Frees a WM_WYD_DELIVER that will not be handled (a queue's discard function).
void DiscardDelivery(const platform::Message& posted);
