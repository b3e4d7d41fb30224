/*
 * Keeps a small set of topic numbers and turns it into text. A number is a position in a
 * comma-separated string, so reordering that string changes what stored numbers mean. Random
 * filling draws again until it hits a topic that is not taken. Removal leaves a gap, which the
 * next addition fills first.
 */
#include "villagers/CPreferenceList.h"

#include <cstring>

#include "engine/kivRandom.h"
#include "services/theStringTable.h"

namespace {

char g_likesText[CPreferenceList::kTextBufferSize];
char g_dislikesText[CPreferenceList::kTextBufferSize];

bool IsTopic(int32_t topic) { return topic >= 0 && topic < CPreferenceList::kTopicCount; }

// The item of the list that follows the topic-th comma, as a pointer and a length;
// null when the list has fewer items.
const char* FindItem(const char* list, int32_t topic, size_t* length) {
    const char* at = list;
    // Topic 0 crosses no comma. In "tea,rain,music" topic 1 gives a pointer to the r of rain and
    // the length 4.
    for (int32_t i = 0; i < topic && at; ++i) {
        at = std::strchr(at, ',');
        if (at) ++at;
    }
    if (!at) return nullptr;
    *length = std::strcspn(at, ",");
    return at;
}

}  // namespace

void CPreferenceList::Clear() {
    for (int32_t& t : m_topics) t = -1;
}

bool CPreferenceList::Contains(int32_t topic) const {
    for (int32_t t : m_topics)
        if (t == topic) return true;
    return false;
}

bool CPreferenceList::IsFull() const { return !Contains(-1); }

bool CPreferenceList::Add(int32_t topic) {
    // This also keeps -1 from being added: a list with an empty place already contains it, and a
    // full list has no place left.
    if (Contains(topic)) return false;
    for (int32_t& t : m_topics) {
        if (t != -1) continue;
        t = topic;
        return true;
    }
    return false;
}

bool CPreferenceList::Remove(int32_t topic) {
    for (int32_t& t : m_topics) {
        if (t != topic || topic == -1) continue;
        t = -1;
        return true;
    }
    return false;
}

// The loop ends because two lists can rule out at most 6 of the 121 topics.
int32_t CPreferenceList::DrawTopic(const CPreferenceList* other) const {
    int32_t topic;
    do {
        topic = RandomInt(kTopicCount);
    } while (Contains(topic) || (other && other->Contains(topic)));
    return topic;
}

int32_t CPreferenceList::AddRandom() {
    if (IsFull()) return -1;
    int32_t topic = DrawTopic(nullptr);
    Add(topic);
    return topic;
}

void CPreferenceList::Randomize() {
    Clear();
    // Two separate draws make none come up 9 times in 16, one 6 times and two once.
    const bool first = RandomInt(100) < 25;
    const bool second = RandomInt(100) < 25;
    for (int n = first + second; n > 0; --n) Add(DrawTopic(nullptr));
}

void CPreferenceList::RandomizeExcluding(const CPreferenceList& other) {
    Clear();
    const bool first = RandomInt(100) < 25;
    const bool second = RandomInt(100) < 25;
    for (int n = first + second; n > 0; --n) Add(DrawTopic(&other));
}

const char* CPreferenceList::BuildText(int stringId, char* buffer) const {
    const char* list = theStringTable::GetString(stringId);
    size_t used = 0;
    const size_t limit = kTextBufferSize - 1;
    for (int32_t topic : m_topics) {
        size_t length = 0;
        const char* item = topic >= 0 ? FindItem(list, topic, &length) : nullptr;
        if (!item || used >= limit) continue;
        // An item that does not fit is cut, keeping one byte for the final zero. Items after it
        // are skipped.
        if (length > limit - used) length = limit - used;
        std::memcpy(buffer + used, item, length);
        used += length;
        if (used < limit) buffer[used++] = ',';
    }
    // A comma follows each item while there is room, so the last one has to be taken off again.
    if (used > 0 && buffer[used - 1] == ',') --used;
    buffer[used] = '\0';
    return buffer;
}

const char* CPreferenceList::GetLikesText() const { return BuildText(kLikesListString, g_likesText); }

const char* CPreferenceList::GetDislikesText() const { return BuildText(kDislikesListString, g_dislikesText); }

void CPreferenceList::Set(int place, int32_t topic) {
    if (place < 0 || place >= kPlaces) return;
    m_topics[place] = IsTopic(topic) ? topic : -1;
}

void CPreferenceList::Sanitize() {
    for (int place = 0; place < kPlaces; ++place) Set(place, m_topics[place]);
}
