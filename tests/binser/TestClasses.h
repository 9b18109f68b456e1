#pragma once
// Small saved classes that exercise every kind of saved field: a final class, a base class with
// a subclass, a class with enumeration, map, array and anonymous-structure fields, and a pair of
// classes that refer to each other. Shared by the serialiser's tests, its fuzz target and its
// benchmark.
#include <cstdint>
#include <optional>

#include "binser/EnumDecl.h"
#include "binser/EnumFlagsData.h"
#include "binser/FieldFlags.h"
#include "binser/Serializable.h"
#include "binser/Vector.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace bintest {

VV_ENUM(Direction, u"Direction", Up, Down, Left, Right)

// Stands for the game's item (saved as "tool.InventItem"), which loot values carry.
class Item : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    rt::String id;
    rt::Int level = 1;
};

// Stands for the game's LootType: an enumeration whose constructors take arguments.
class LootType : public rt::Object {
    VV_ENUM_KINDS(u"LootType", MoneyGold, MoneyGem, GenericCell, GenericCellBonus, Blueprint, InvItem, Ammo, LeechDrop,
                  HealDrop, MoneyGoldCombo, MoneyGemCombo, Heart)

    static LootType* moneyGold(rt::Int amount);
    static LootType* healDrop(double ratio);
    static LootType* ammo(Item* item, rt::String name);

    template <class V>
    void visitArgs(V& v) {
        switch (kind) {
            case Kind::MoneyGold: case Kind::MoneyGem: case Kind::MoneyGoldCombo: case Kind::MoneyGemCombo:
                v(u"amount", amount);
                break;
            case Kind::Blueprint: v(u"name", name); break;
            case Kind::InvItem: v(u"item", item); break;
            case Kind::Ammo:
                v(u"item", item);
                v(u"name", name);
                break;
            case Kind::HealDrop: v(u"ratio", ratio); break;
            case Kind::Heart: v(u"flag", flag); break;
            default: break;
        }
    }

    rt::Int amount = 0;
    rt::String name;
    Item* item = nullptr;
    double ratio = 0;
    bool flag = false;
};

// Final: no saved relative.
class Point : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    rt::Int x = 0;
    double y = 0;
};

class Shape : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    rt::String name = u"shape";
    Point* origin = nullptr;
};

class Circle : public Shape {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    double radius = 1.5;
};

// An anonymous structure.
class Stats : public rt::Object {
public:
    template <class V>
    void visitFields(V& v) {
        v(u"hp", hp);
        v(u"label", label, binser::OPT);
        v(u"tags", tags);
    }
    rt::Int hp = 0;
    rt::String label;
    rt::Array<rt::String>* tags = nullptr;
};

class Bag : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    Direction dir = Direction::Down;
    std::optional<Direction> maybeDir;
    LootType* loot = nullptr;
    rt::Map<rt::String, rt::Int>* counts = new rt::Map<rt::String, rt::Int>();
    rt::Map<rt::Int, Point*>* byId = nullptr;
    rt::Map<Direction, rt::String>* byDir = nullptr;
    rt::Array<Shape*>* shapes = new rt::Array<Shape*>();
    Stats* stats = nullptr;
    std::optional<rt::Int> bonus;
    std::optional<double> chance;
    rt::Dyn extra;
    std::int64_t big = 0;
    rt::Bytes* blob = nullptr;
    binser::EnumFlags<Direction>* flags = nullptr;
    binser::Vector<rt::Int>* slots = nullptr;
};

// A pair that refers to each other.
class Pet;
class Owner : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    rt::String name;
    Pet* pet = nullptr;
};

class Pet : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);
    rt::String name;
    Owner* owner = nullptr;
};

// Empties the class registry and registers the schema class and the classes above, in the order
// Schema, Item, Point, Shape, Circle, Bag, Owner, Pet; resets the object ids.
void useTestClasses();

// A bag with every field set, holding a circle, a shape and a point shared between them.
Bag* fullBag();

}  // namespace bintest
