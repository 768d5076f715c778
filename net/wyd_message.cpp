#include "net/wyd_message.h"

#include <cstring>

#include "net/wyd_chunks.h"
#include "net/wyd_transform.h"

void FreeMessageData(WydMessage& message) { std::vector<uint8_t>().swap(message.data); }

int32_t CopyMessage(WydMessage& target, const WydMessage& source) {
    target = source;
    return target.Length();
}

int DecodeMessage(const uint8_t* buffer, size_t size, std::unique_ptr<WydDeliveryHead>& head,
                  std::unique_ptr<WydMessage>& message, const uint8_t* key, int keyBits, uint32_t maxFragment) {
    head.reset();
    message.reset();
    if (size < sizeof(WydDeliveryHead)) return 0;
    auto newHead = std::make_unique<WydDeliveryHead>();
    std::memcpy(newHead.get(), buffer, sizeof(WydDeliveryHead));

    WydBuffer joined;
    if (!JoinChunks(buffer + sizeof(WydDeliveryHead), size - sizeof(WydDeliveryHead), joined, maxFragment)) return 0;
    WydTransform transform(key, keyBits, 0, 0);
    if (!transform.Apply(joined, WydTransform::kDecode)) return 0;
    auto newMessage = std::make_unique<WydMessage>();
    if (!ReadMessageBody(joined.GetData(), joined.GetSize(), newMessage->head, newMessage->data)) return 0;
    head = std::move(newHead);
    message = std::move(newMessage);
    return 1;
}

bool PostDelivery(platform::MessagePort& port, std::unique_ptr<WydDeliveryHead> head,
                  std::unique_ptr<WydMessage> message) {
    if (!port.Post(WM_WYD_DELIVER, reinterpret_cast<uintptr_t>(head.get()), reinterpret_cast<intptr_t>(message.get())))
        return false;
    head.release();
    message.release();
    return true;
}

WydDelivery AdoptDelivery(const platform::Message& posted) {
    WydDelivery delivery;
    if (posted.id != WM_WYD_DELIVER) return delivery;
    delivery.head.reset(reinterpret_cast<WydDeliveryHead*>(posted.wParam));
    delivery.message.reset(reinterpret_cast<WydMessage*>(posted.lParam));
    return delivery;
}

void DiscardDelivery(const platform::Message& posted) { AdoptDelivery(posted); }
