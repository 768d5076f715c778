#pragma once
// Where the frame sends one network delivery of the game client. Only the current
// connection's deliveries count: one of an older connection, or one while there is none
// (serial 0: the client disconnected, so a late close event brings no second box), is
// dropped. A connection event (told by the delivery's event flag, never by its message
// id, which a notification may share) ends the connection; anything else is a
// notification for the receiver.
#include <cstdint>

#include "net/wyd_message.h"

enum class DeliveryRoute { Stale, ConnectionLost, Notification };

inline DeliveryRoute RouteDelivery(const WydDelivery& delivery, uint32_t currentSerial) {
    if (!delivery.head || !delivery.message || delivery.head->serial == 0 || delivery.head->serial != currentSerial)
        return DeliveryRoute::Stale;
    return delivery.IsEvent() ? DeliveryRoute::ConnectionLost : DeliveryRoute::Notification;
}
