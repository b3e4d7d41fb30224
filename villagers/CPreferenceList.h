#pragma once

#include "services/theStringIds.h"
#include <cstdint>

// Up to three topic ids (0..120) a villager likes, or dislikes; -1 marks an empty place.
// The topic names are the comma-separated items of the likes and dislikes list texts.
class CPreferenceList {
public:
    static constexpr int kPlaces = 3;
    static constexpr int32_t kTopicCount = 121;  // 0..120
    static constexpr int kTextBufferSize = 1024;
    static constexpr int kLikesListString = eSayLikesList;
    static constexpr int kDislikesListString = eSayDislikesList;

    CPreferenceList() { Clear(); }

    void Clear();
    bool Contains(int32_t topic) const;
    bool IsFull() const;
    // False when the topic is already listed or there is no empty place.
    bool Add(int32_t topic);
    // False when the topic is not listed.
    bool Remove(int32_t topic);
    // Adds a random topic not yet listed; -1 (and no draw) when the list is full.
    int32_t AddRandom();
    // 0, 1 or 2 random topics: one for each success of two 25% draws.
    void Randomize();
    // The same, never choosing a topic of the other list.
    void RandomizeExcluding(const CPreferenceList& other);

    // The topic names in place order, comma separated, in a buffer shared by all lists of
    // the same kind and overwritten by the next call.
    const char* GetLikesText() const;
    const char* GetDislikesText() const;

    int32_t Get(int place) const { return place >= 0 && place < kPlaces ? m_topics[place] : -1; }
    // Places read from a file: unknown topics become empty places.
    void Set(int place, int32_t topic);
    void Sanitize();

private:
    int32_t DrawTopic(const CPreferenceList* other) const;
    const char* BuildText(int stringId, char* buffer) const;

    int32_t m_topics[kPlaces];
};
