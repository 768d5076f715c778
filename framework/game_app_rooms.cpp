// Portraits of the people at the table, and the hall's list of this game's rooms.
#include <algorithm>

#include "framework/game_app.h"
#include "framework/text_utils.h"

// Keeps two small stores for the panes: image indexes by portrait id, and the hall's rooms in list
// order. A portrait is loaded once, from its bitmap or else as an icon; if both fail nothing is
// stored, so a later call tries again. The room changes look up a neighbour of the current room
// here and leave the request itself to RequestRoomChange.
void CGameApp::LoadPortrait(int portraitId) {
    if (!portraits_ || portraitIndexes_.count(portraitId)) return;
    int index = portraits_->AddFile(GetPortraitDir() + IntToString(portraitId) + "_0.bmp");
    if (index < 0) index = portraits_->AddIcon();
    if (index >= 0) portraitIndexes_[portraitId] = index;
}

void CGameApp::LoadSeatPortraits() {
    for (const SeatRecord& seat : seats_)
        if (seat.userId != 0) LoadPortrait(seat.portraitId);
}

// Gives -1 for a portrait that was not loaded; it never loads one itself.
int CGameApp::GetPortraitImage(int portraitId) const {
    const auto found = portraitIndexes_.find(portraitId);
    return found != portraitIndexes_.end() ? found->second : -1;
}

void CGameApp::ClearRoomList(int form) {
    rooms_.clear();
    roomListForm_ = form;
}

int CGameApp::FindAdjacentRoom(int previous) const {
    if (IsGameRunning()) return -1;
    const auto current = std::find_if(rooms_.begin(), rooms_.end(),
                                      [this](const RoomRecord& room) { return room.roomId == GetRoomId(); });
    if (current == rooms_.end()) return -1;
    // The list does not wrap: the first room has no previous one and the last no next.
    if (previous ? current == rooms_.begin() : current + 1 == rooms_.end()) return -1;
    const RoomRecord& candidate = previous ? *(current - 1) : *(current + 1);
    const SeatRecord* me = FindUser(GetUserId());
    const int score = me ? me->score : 0;
    const int silver = me ? me->silver : 0;
    bool accepted = true;
    // The lower bound is excluded and the upper included: with bounds 100 and 500, a score of 100
    // is refused, while 101 and 500 pass.
    if (roomListForm_ == 0) accepted = candidate.form0Lower < score && score <= candidate.form0Upper;
    if (roomListForm_ == 1) accepted = candidate.form1Lower < silver && score <= candidate.form1Upper;
    return accepted ? candidate.roomId : -1;
}

int CGameApp::ChangeToPreviousRoom() { return RequestRoomChange(FindAdjacentRoom(1)); }

int CGameApp::ChangeToNextRoom() { return RequestRoomChange(FindAdjacentRoom(0)); }
