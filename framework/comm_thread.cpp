/*
 * Runs a message queue on its own thread and sorts what arrives: deliveries go to the frame's
 * port, status texts to the dialog's port, sign answers to the shared SignRequests. Run takes the
 * waiting messages in batches and gathers deliveries, which Relay flushes before any other message
 * is handled, so the order of arrival holds. Heap blocks travel with their messages: a port that
 * accepts one takes it over, otherwise it is freed here. Stop ends the loop with a quit message.
 */
#include "framework/comm_thread.h"

#include <cstring>
#include <vector>

#include "net/wyd_message.h"
#include "platform/core/event.h"
#include "platform/core/hall_link.h"

void DiscardCommMessage(const platform::Message& message) {
    switch (message.id) {
    case WM_COMM_STATUSTEXT: delete reinterpret_cast<std::string*>(message.wParam); break;
    case WM_WYD_DELIVER: DiscardDelivery(message); break;
    case platform::WM_COPYDATA: platform::DiscardCopyData(message); break;
    default: break;
    }
}

// Everything the thread uses: shared with the thread, so a thread left running keeps it.
struct CGameCommThread::State {
    State(std::shared_ptr<SignRequests> s, const HallKey& key, std::shared_ptr<platform::MessagePort> d)
        : queue(std::make_shared<platform::MessageQueue>()), signs(std::move(s)), dialog(std::move(d)) {
        std::memcpy(hallKey, key, sizeof hallKey);
        queue->SetDiscard(DiscardCommMessage);
    }

    void Run();
    void Handle(const platform::Message& message);
    // Relays the deliveries to the frame in one batch and empties the list.
    void Relay(std::vector<platform::Message>& deliveries);
    void OnStatusText(const platform::Message& message);
    void OnCopyData(const platform::Message& message);

    std::shared_ptr<platform::MessageQueue> queue;
    std::shared_ptr<SignRequests> signs;
    HallKey hallKey;
    std::shared_ptr<platform::MessagePort> dialog;
    std::shared_ptr<platform::MessagePort> target;  // the frame, once registered
    platform::Event finished{platform::EventReset::Manual};
};

void CGameCommThread::State::Run() {
    std::vector<platform::Message> taken, deliveries;
    while (queue->WaitAll(taken, platform::kInfinite)) {
        for (size_t i = 0; i < taken.size(); ++i) {
            const platform::Message& message = taken[i];
            if (message.id == WM_WYD_DELIVER) {
                deliveries.push_back(message);  // relayed together, in order
                continue;
            }
            // Flushed before this message takes effect. With delivery, WM_COMM_SETWINDOW, delivery
            // in the queue, the first delivery goes to the old target and the second to the new
            // one.
            Relay(deliveries);
            if (message.id == WM_COMM_QUIT) {
                // The rest of this batch has already left the queue, so closing the queue cannot
                // free it. A quit at index 2 of 5 leaves messages 3 and 4 to discard.
                for (size_t j = i + 1; j < taken.size(); ++j) DiscardCommMessage(taken[j]);
                if (dialog) dialog->Post(WM_COMM_STATUSTEXT, 0, 0);
                queue->Close();  // what is still queued is freed
                finished.Set();
                return;
            }
            Handle(message);
        }
        Relay(deliveries);
    }
    finished.Set();
}

void CGameCommThread::State::Handle(const platform::Message& message) {
    switch (message.id) {
    case WM_COMM_SETWINDOW: target = platform::FindWindowPort(static_cast<platform::WindowId>(message.wParam)); break;
    case WM_COMM_STATUSTEXT: OnStatusText(message); break;
    case platform::WM_COPYDATA: OnCopyData(message); break;
    default: break;
    }
}

void CGameCommThread::State::Relay(std::vector<platform::Message>& deliveries) {
    if (deliveries.empty()) return;
    // Until the frame registers, and after it is gone, deliveries are freed.
    const size_t taken = target ? target->PostMany(deliveries.data(), deliveries.size()) : 0;
    // The count is that of the deliveries accepted from the front: 3 of 5 leaves indices 3 and 4
    // to free. Starting lower would free blocks the frame now owns.
    for (size_t i = taken; i < deliveries.size(); ++i) DiscardDelivery(deliveries[i]);
    deliveries.clear();
}

void CGameCommThread::State::OnStatusText(const platform::Message& message) {
    // Once posted, the text is the dialog's to free; it is freed here only without a dialog or
    // when Post fails.
    if (!dialog || !dialog->Post(message.id, message.wParam, message.lParam)) DiscardCommMessage(message);
}

void CGameCommThread::State::OnCopyData(const platform::Message& message) {
    // Owned at once, so a record of another kind is freed by the early return as well.
    const std::unique_ptr<platform::HallCopyData> record(reinterpret_cast<platform::HallCopyData*>(message.lParam));
    if (record->kind != HALLDATA_SIGN_REPLY) return;
    const std::vector<uint8_t> plain = DecryptHallData(record->bytes, hallKey);
    if (IsWholeHallRecord(HALLDATA_SIGN_REPLY, plain)) signs->Answer(plain);
}

CGameCommThread::CGameCommThread(std::shared_ptr<SignRequests> signs, const HallKey& hallKey,
                                 std::shared_ptr<platform::MessagePort> dialog)
    : state_(std::make_shared<State>(std::move(signs), hallKey, std::move(dialog))) {
    dialogWindow_ = platform::RegisterWindowPort(state_->queue);
}

CGameCommThread::~CGameCommThread() {
    Stop();
    platform::UnregisterWindowPort(dialogWindow_);
}

bool CGameCommThread::Start() {
    // The check makes a second Start harmless: assigning to a std::thread that is still joinable
    // would terminate the program.
    if (!thread_.joinable()) thread_ = std::thread([state = state_] { state->Run(); });
    return true;
}

bool CGameCommThread::Stop(uint32_t waitMs) {
    // After a join or a detach the thread is no longer joinable, so the destructor's Stop returns
    // at once when Stop was already called.
    if (!thread_.joinable()) return true;
    state_->queue->Post(WM_COMM_QUIT, 0, 0);
    // The join comes only after finished is set as Run's last step, so waitMs bounds the wait;
    // joining straight away could block for as long as a handler does.
    const bool ended = state_->finished.Wait(waitMs);
    if (ended)
        thread_.join();
    else
        thread_.detach();  // it keeps its state alive and ends when it can
    return ended;
}

platform::MessagePort& CGameCommThread::Port() { return *state_->queue; }
