/*
 * Carries pairs of heap records through a message port as raw pointers, turning unique ownership
 * into integers and back. Each posted pair must be adopted or discarded exactly once.
 */
#include "net/wyd_message.h"

bool PostDelivery(platform::MessagePort& port, std::unique_ptr<WydDeliveryHead> head,
                  std::unique_ptr<WydMessage> message) {
    if (!port.Post(WM_WYD_DELIVER, reinterpret_cast<uintptr_t>(head.get()), reinterpret_cast<intptr_t>(message.get())))
        return false;
    // The receiver may already have freed the records; release only forgets the pointers and does
    // not touch them.
    head.release();
    message.release();
    return true;
}

void PostDeliveries(platform::MessagePort& port, std::vector<WydDelivery>& deliveries) {
    std::vector<platform::Message> batch;
    batch.reserve(deliveries.size());
    for (const WydDelivery& d : deliveries)
        batch.push_back({WM_WYD_DELIVER, reinterpret_cast<uintptr_t>(d.head.get()),
                         reinterpret_cast<intptr_t>(d.message.get())});
    // Taken counts from the front: if 3 of 5 are accepted, clear below frees the last two.
    const size_t taken = port.PostMany(batch.data(), batch.size());
    for (size_t i = 0; i < taken; ++i) {
        deliveries[i].head.release();
        deliveries[i].message.release();
    }
    deliveries.clear();
}

WydDelivery AdoptDelivery(const platform::Message& posted) {
    WydDelivery delivery;
    // Other messages give an empty delivery, and their parameters are not read as pointers.
    if (posted.id != WM_WYD_DELIVER) return delivery;
    delivery.head.reset(reinterpret_cast<WydDeliveryHead*>(posted.wParam));
    delivery.message.reset(reinterpret_cast<WydMessage*>(posted.lParam));
    return delivery;
}

// The returned temporary frees both records as it is destroyed.
void DiscardDelivery(const platform::Message& posted) { AdoptDelivery(posted); }
