#pragma once
// The pending sign requests. The hall sees a request only through its token, a counter
// value it hands back with the answer; the blocks stay alive until the application ends
// (and as long as any writer holds one), so an answer that comes late writes into a live
// block. The comm thread answers, the UI thread asks and waits.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/body_reader.h"
#include "platform/core/event.h"

struct HallSignRequest {
    explicit HallSignRequest(int32_t user) : userId(user) {}

    // The answer as the hall wrote it (GBK, at most 255 bytes); empty until one came.
    std::string Answer() const;

    const int32_t userId;
    platform::Event answered{platform::EventReset::Manual};
    mutable std::mutex lock;
    std::string answer;
};

class SignRequests {
public:
    // A new request of the user, with its token (never 0).
    std::shared_ptr<HallSignRequest> Add(int32_t userId, uint32_t& token);
    // A deciphered HALLDATA_SIGN_REPLY: the request its token names gets the answer when
    // the user ids agree, and is released in any case. False when the reply is shorter
    // than 272 bytes or names no pending request; it is then dropped.
    bool Answer(Body reply);
    size_t Size() const;
    void Clear();

private:
    mutable std::mutex lock_;
    uint32_t lastToken_ = 0;
    std::map<uint32_t, std::shared_ptr<HallSignRequest>> pending_;
};
