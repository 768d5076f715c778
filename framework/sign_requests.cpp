/*
 * Matches the hall's replies to waiting sign requests by token. The table's lock and each
 * request's own lock are never held together, so they cannot deadlock.
 */
#include "framework/sign_requests.h"

#include <cstring>

#include "framework/hall_records.h"

std::string HallSignRequest::Answer() const {
    std::lock_guard guard(lock);
    return answer;
}

std::shared_ptr<HallSignRequest> SignRequests::Add(int32_t userId, uint32_t& token) {
    auto request = std::make_shared<HallSignRequest>(userId);
    std::lock_guard guard(lock_);
    // Skips 0 when the counter wraps: after 4294967295 comes 1.
    if (++lastToken_ == 0) ++lastToken_;
    token = lastToken_;
    pending_[token] = request;
    return request;
}

bool SignRequests::Answer(Body reply) {
    const std::optional<HallSignReply> record = ReadRecord<HallSignReply>(reply, 0);
    if (!record) return false;
    std::shared_ptr<HallSignRequest> request;
    {
        std::lock_guard guard(lock_);
        const auto found = pending_.find(record->token);
        if (found == pending_.end()) return false;
        // This copy keeps the request alive if Clear empties the table meanwhile.
        request = found->second;
    }
    if (record->userId == request->userId) {
        std::lock_guard guard(request->lock);
        request->answer.assign(record->answer, strnlen(record->answer, kSignAnswerSize - 1));
    }
    // Set after the answer is stored, so a woken waiter finds it; on a user mismatch it finds an
    // empty answer.
    request->answered.Set();
    return true;
}

size_t SignRequests::Size() const {
    std::lock_guard guard(lock_);
    return pending_.size();
}

void SignRequests::Clear() {
    std::lock_guard guard(lock_);
    pending_.clear();
}
