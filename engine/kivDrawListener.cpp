/*
 * Keeps the listeners in a linked list threaded through the objects themselves, so joining and
 * leaving allocate nothing. Listen appends at the tail, which keeps them in the order they began.
 */
#include "engine/kivDrawListener.h"

kivDrawListener* kivDrawListener::s_first = nullptr;

void kivDrawListener::Listen() {
    if (IsListening()) return;
    kivDrawListener** last = &s_first;
    while (*last) last = &(*last)->m_next;
    *last = this;
    m_next = nullptr;
}

void kivDrawListener::StopListening() {
    for (kivDrawListener** at = &s_first; *at; at = &(*at)->m_next)
        if (*at == this) {
            *at = m_next;
            m_next = nullptr;
            return;
        }
}

bool kivDrawListener::IsListening() const {
    for (const kivDrawListener* l = s_first; l; l = l->m_next)
        if (l == this) return true;
    return false;
}

void kivDrawListener::TellAll(kivScreen& screen, const kivDrawCommand& command) {
    // A listener may stop listening while it hears.
    for (kivDrawListener* l = s_first; l;) {
        // Read before Hear, because a listener that stops itself has its m_next cleared.
        kivDrawListener* next = l->m_next;
        l->Hear(screen, command);
        l = next;
    }
}
