#pragma once
// A red-black tree whose order is given by the caller (nodes are inserted as the successor of
// a node it found), with the in-order list threaded through the nodes. The sweep keeps its
// beach line and its circle events in one each.
#include "g2d/col/_Voronoi/Beachsection.h"
#include "g2d/col/_Voronoi/CircleEvent.h"
#include "rt/Object.h"

namespace g2d::col::_Voronoi {

template <class T>
class RBTree : public rt::Object {
public:
    // Links `successor` right after `node` in order; with no node, before the first node (or
    // as the root of an empty tree).
    void rbInsertSuccessor(T* node, T* successor) {
        T* parent = nullptr;
        if (node) {
            successor->rbPrevious = node;
            successor->rbNext = node->rbNext;
            if (node->rbNext) node->rbNext->rbPrevious = successor;
            node->rbNext = successor;
            if (node->rbRight) {
                node = getFirst(node->rbRight);
                node->rbLeft = successor;
            } else {
                node->rbRight = successor;
            }
            parent = node;
        } else if (root) {
            node = getFirst(root);
            successor->rbPrevious = nullptr;
            successor->rbNext = node;
            node->rbPrevious = successor;
            node->rbLeft = successor;
            parent = node;
        } else {
            successor->rbPrevious = successor->rbNext = nullptr;
            root = successor;
        }
        successor->rbLeft = successor->rbRight = nullptr;
        successor->rbParent = parent;
        successor->rbRed = true;
        node = successor;
        while (parent && parent->rbRed) {
            T* grandpa = parent->rbParent;
            if (parent == grandpa->rbLeft) {
                T* uncle = grandpa->rbRight;
                if (uncle && uncle->rbRed) {
                    parent->rbRed = uncle->rbRed = false;
                    grandpa->rbRed = true;
                    node = grandpa;
                } else {
                    if (node == parent->rbRight) {
                        rbRotateLeft(parent);
                        node = parent;
                        parent = node->rbParent;
                    }
                    parent->rbRed = false;
                    grandpa->rbRed = true;
                    rbRotateRight(grandpa);
                }
            } else {
                T* uncle = grandpa->rbLeft;
                if (uncle && uncle->rbRed) {
                    parent->rbRed = uncle->rbRed = false;
                    grandpa->rbRed = true;
                    node = grandpa;
                } else {
                    if (node == parent->rbLeft) {
                        rbRotateRight(parent);
                        node = parent;
                        parent = node->rbParent;
                    }
                    parent->rbRed = false;
                    grandpa->rbRed = true;
                    rbRotateLeft(grandpa);
                }
            }
            parent = node->rbParent;
        }
        root->rbRed = false;
    }

    // Unlinks the node from the list and the tree; its own links are left cleared.
    void rbRemoveNode(T* node) {
        if (node->rbNext) node->rbNext->rbPrevious = node->rbPrevious;
        if (node->rbPrevious) node->rbPrevious->rbNext = node->rbNext;
        node->rbNext = node->rbPrevious = nullptr;
        T* parent = node->rbParent;
        T* left = node->rbLeft;
        T* right = node->rbRight;
        T* next = !left ? right : !right ? left : getFirst(right);
        if (parent) {
            if (parent->rbLeft == node)
                parent->rbLeft = next;
            else
                parent->rbRight = next;
        } else {
            root = next;
        }
        bool isRed;
        T* removed = node;
        if (left && right) {
            isRed = next->rbRed;
            next->rbRed = node->rbRed;
            next->rbLeft = left;
            left->rbParent = next;
            if (next != right) {
                parent = next->rbParent;
                next->rbParent = node->rbParent;
                node = next->rbRight;
                parent->rbLeft = node;
                next->rbRight = right;
                right->rbParent = next;
            } else {
                next->rbParent = parent;
                parent = next;
                node = next->rbRight;
            }
        } else {
            isRed = node->rbRed;
            node = next;
        }
        removed->rbLeft = removed->rbRight = removed->rbParent = nullptr;
        // `node` took the removed place (possibly none) under `parent`.
        if (node) node->rbParent = parent;
        if (isRed) return;
        if (node && node->rbRed) {
            node->rbRed = false;
            return;
        }
        do {
            if (node == root) break;
            T* sibling;
            if (node == parent->rbLeft) {
                sibling = parent->rbRight;
                if (sibling->rbRed) {
                    sibling->rbRed = false;
                    parent->rbRed = true;
                    rbRotateLeft(parent);
                    sibling = parent->rbRight;
                }
                if ((sibling->rbLeft && sibling->rbLeft->rbRed) || (sibling->rbRight && sibling->rbRight->rbRed)) {
                    if (!sibling->rbRight || !sibling->rbRight->rbRed) {
                        sibling->rbLeft->rbRed = false;
                        sibling->rbRed = true;
                        rbRotateRight(sibling);
                        sibling = parent->rbRight;
                    }
                    sibling->rbRed = parent->rbRed;
                    parent->rbRed = sibling->rbRight->rbRed = false;
                    rbRotateLeft(parent);
                    node = root;
                    break;
                }
            } else {
                sibling = parent->rbLeft;
                if (sibling->rbRed) {
                    sibling->rbRed = false;
                    parent->rbRed = true;
                    rbRotateRight(parent);
                    sibling = parent->rbLeft;
                }
                if ((sibling->rbLeft && sibling->rbLeft->rbRed) || (sibling->rbRight && sibling->rbRight->rbRed)) {
                    if (!sibling->rbLeft || !sibling->rbLeft->rbRed) {
                        sibling->rbRight->rbRed = false;
                        sibling->rbRed = true;
                        rbRotateLeft(sibling);
                        sibling = parent->rbLeft;
                    }
                    sibling->rbRed = parent->rbRed;
                    parent->rbRed = sibling->rbLeft->rbRed = false;
                    rbRotateRight(parent);
                    node = root;
                    break;
                }
            }
            sibling->rbRed = true;
            node = parent;
            parent = parent->rbParent;
        } while (!node->rbRed);
        if (node) node->rbRed = false;
    }

    void rbRotateLeft(T* node) {
        T* p = node;
        T* q = node->rbRight;
        T* parent = p->rbParent;
        if (parent) {
            if (parent->rbLeft == p)
                parent->rbLeft = q;
            else
                parent->rbRight = q;
        } else {
            root = q;
        }
        q->rbParent = parent;
        p->rbParent = q;
        p->rbRight = q->rbLeft;
        if (p->rbRight) p->rbRight->rbParent = p;
        q->rbLeft = p;
    }

    void rbRotateRight(T* node) {
        T* p = node;
        T* q = node->rbLeft;
        T* parent = p->rbParent;
        if (parent) {
            if (parent->rbLeft == p)
                parent->rbLeft = q;
            else
                parent->rbRight = q;
        } else {
            root = q;
        }
        q->rbParent = parent;
        p->rbParent = q;
        p->rbLeft = q->rbRight;
        if (p->rbLeft) p->rbLeft->rbParent = p;
        q->rbRight = p;
    }

    // The leftmost node of the subtree.
    static T* getFirst(T* node) {
        while (node->rbLeft) node = node->rbLeft;
        return node;
    }

    T* root = nullptr;
};

using RBTree_g2d_col__Voronoi_Beachsection = RBTree<Beachsection>;
using RBTree_g2d_col__Voronoi_CircleEvent = RBTree<CircleEvent>;

}  // namespace g2d::col::_Voronoi
