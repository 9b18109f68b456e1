#pragma once
// The mouse cursor an interactive object asks for: one of the system shapes, hidden, or an
// animated custom cursor. Two cursors are equal when they are the same kind and, for Custom, the
// same custom cursor.
namespace gcore {

class CustomCursor;

class Cursor {
public:
    enum class Kind { Default, Button, Move, TextInput, Hide, Custom };

    static Cursor Default() { return Cursor(Kind::Default); }
    static Cursor Button() { return Cursor(Kind::Button); }
    static Cursor Move() { return Cursor(Kind::Move); }
    static Cursor TextInput() { return Cursor(Kind::TextInput); }
    static Cursor Hide() { return Cursor(Kind::Hide); }
    static Cursor Custom(CustomCursor* c) {
        Cursor k(Kind::Custom);
        k.custom = c;
        return k;
    }

    friend bool operator==(const Cursor& a, const Cursor& b) {
        return a.kind == b.kind && (a.kind != Kind::Custom || a.custom == b.custom);
    }

    Kind kind = Kind::Default;
    CustomCursor* custom = nullptr;  // Custom only

private:
    explicit Cursor(Kind k) : kind(k) {}
};

}  // namespace gcore
