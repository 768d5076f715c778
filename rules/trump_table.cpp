// Building the per-trump tables from the card-order hooks, once per trump suit and
// rank, and keeping them for the life of the rules object.
#include "rules/trump_table.h"

#include <algorithm>

#include "rules/trick_rules.h"

KindSet KindsWithCopies(const TrumpTable& table, const CardCounts& counts, KindSet within, int copies) {
    KindSet kinds = 0;
    for (KindSet rest = within; rest; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        if (counts[static_cast<size_t>(table.KindAt(place))] >= copies) kinds |= PlaceBit(place);
    }
    return kinds;
}

void CTrickRules::BuildTrumpTable(TrumpTable& t, int trumpSuit, int trumpRank) {
    t = TrumpTable{};
    t.trumpSuit = trumpSuit;
    t.trumpRank = trumpRank;
    int kinds[kCountSlotsMax];
    int n = 0;
    for (int kind = 1; kind < countSlots_; ++kind)
        if (IsCardKind(kind)) kinds[n++] = kind;
    std::sort(kinds, kinds + n, [&](int a, int b) { return KindBelow(a, b, trumpSuit, trumpRank); });

    std::fill(std::begin(t.placeOfKind), std::end(t.placeOfKind), static_cast<int8_t>(kNoPlace));
    t.places = n;
    for (int p = 0; p < n; ++p) {
        const int kind = kinds[p];
        t.placeOfKind[kind] = static_cast<int8_t>(p);
        t.kindAtPlace[p] = static_cast<int8_t>(kind);
        const int cls = GetKindSuitClass(kind, trumpSuit, trumpRank);
        t.classAt[p] = static_cast<int8_t>(cls);
        if (IsTrump(KindSuit(kind), KindRank(kind), trumpSuit, trumpRank)) t.trumps |= PlaceBit(p);
        if (cls == trumpSuit) t.trumpClassKinds |= PlaceBit(p);
        if (cls >= 0 && cls < 5) t.suitClassKinds[cls] |= PlaceBit(p);
    }
    for (int p = 0; p < n; ++p)
        if (IsPermanentTrump(KindSuit(kinds[p]), KindRank(kinds[p]), 0, trumpSuit, trumpRank)) t.permanentTrumps |= PlaceBit(p);
    for (CardId id = 0; id < kDeckCards; ++id) {
        const int place = GetCardSuit(id) < 0 ? kNoPlace : t.PlaceOfKind(GetCountIndex(id));
        t.placeOfCard[id] = static_cast<int8_t>(place);
        if (place == kNoPlace) continue;
        t.cards.Add(id);
        if (t.permanentTrumps >> place & 1) t.permanentTrumpCards.Add(id);
        const int cls = t.classAt[place];
        if (cls == trumpSuit) t.trumpClassCards.Add(id);
        if (cls >= 0 && cls < 5) t.suitClassCards[cls].Add(id);
    }

    // Strength by flag: kinds in the order of that flag, a new step wherever a kind
    // ranks strictly above the one below it.
    for (int flag = 0; flag < 2; ++flag) {
        auto strictlyBelow = [&](int a, int b) {
            return CompareCards(a, b, 0, flag, trumpSuit, trumpRank) == -1 &&
                   CompareCards(b, a, 0, flag, trumpSuit, trumpRank) == 1;
        };
        // An insertion sort keeps equal cards in place order, and needs no buffer.
        int sorted[kCountSlotsMax];
        for (int i = 0; i < n; ++i) {
            int j = i;
            for (; j > 0 && strictlyBelow(kinds[i], sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
            sorted[j] = kinds[i];
        }
        int step = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0 && strictlyBelow(sorted[i - 1], sorted[i])) ++step;
            t.strength[flag][t.placeOfKind[sorted[i]]] = static_cast<uint8_t>(step);
        }
        // A later card beats an earlier one by being a trump against a plain card, or
        // by being stronger in the same class; nothing else beats the card played first.
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const bool trumpA = t.IsTrumpPlace(a), trumpB = t.IsTrumpPlace(b);
                const bool stronger = t.classAt[a] == t.classAt[b] && t.strength[flag][b] > t.strength[flag][a];
                if ((trumpB && !trumpA) || stronger) t.beatenBy[flag][a] |= PlaceBit(b);
            }
    }

    // The ladder: only kinds of one class can follow each other in a tractor.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (a != b && t.classAt[a] == t.classAt[b] && AreAdjacent(kinds[a], kinds[b], 1, trumpSuit, trumpRank)) {
                t.above[a] |= PlaceBit(b);
                t.below[b] |= PlaceBit(a);
            }
    t.built = true;
}
