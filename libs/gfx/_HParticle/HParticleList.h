#pragma once
// An intrusive doubly linked list of particle nodes between two sentinels, oldest member first.
// Every operation is a constant-time relinking of nodes that already exist.
#include "libs/gfx/_HParticle/HParticleNode.h"

namespace libs::gfx::_HParticle {

class HParticleList : public rt::Object {
public:
    HParticleList() {
        head->next = tail;
        tail->prev = head;
        head->list = tail->list = this;
    }

    HParticleNode* first() const { return head->next; }
    HParticleNode* last() const { return tail->prev; }
    bool isEmpty() const { return head->next == tail; }

    // Links a node that is in no list before the tail (as the newest member).
    void append(HParticleNode* n) {
        n->prev = tail->prev;
        n->next = tail;
        tail->prev->next = n;
        tail->prev = n;
        n->list = this;
    }
    // Takes a member out; its own links are cleared.
    static void unlink(HParticleNode* n) {
        n->prev->next = n->next;
        n->next->prev = n->prev;
        n->prev = n->next = nullptr;
        n->list = nullptr;
    }

    HParticleNode* head = new HParticleNode();
    HParticleNode* tail = new HParticleNode();
};

}  // namespace libs::gfx::_HParticle
