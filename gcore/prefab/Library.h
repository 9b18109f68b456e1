#pragma once
// The library node ("prefab" files) and the registry of node types: type name -> node class,
// file extension -> type name.
#include "gcore/prefab/Prefab.h"
#include "rt/Map.h"

namespace gcore::prefab {

class Library : public Prefab {
public:
    explicit Library(Prefab* parent = nullptr);
    static constexpr const char16_t* CLASS_NAME = u"gcore.prefab.Library";
    rt::String className() const override { return rt::String::fromUnits(CLASS_NAME); }

    void load(const rt::Dyn& json) override;
    rt::Dyn save() override;
    Context* makeInstance(Context* context) override;
    void reload(const rt::Dyn& json) override;

    // -- registry --
    using Factory = rt::Fn<Prefab*(Prefab*)>;
    // A node class under a type name, and the file extension of that type when given.
    static bool register_(const rt::String& type, Factory make, const rt::String& extension = rt::String());
    template <class T>
    static bool register_(const rt::String& type, const rt::String& extension = rt::String()) {
        return register_(type, [](Prefab* parent) -> Prefab* { return new T(parent); }, extension);
    }
    static rt::Map<rt::String, Factory>* getRegistered();
    // The type registered for the path's extension (lower-cased), or null.
    static rt::String getPrefabType(const rt::String& path);
    // Whether the class registered for type is T or inherits from it.
    template <class T>
    static bool isOfType(const rt::String& type) {
        Factory f = getRegistered()->get(type);
        return f && dynamic_cast<T*>(f(nullptr)) != nullptr;
    }
    // A parentless node of the class registered for the path's extension, else a Library.
    static Prefab* create(const rt::String& path);

    bool inRec = false;  // guards against re-entry of the recursive versions

private:
    static rt::Map<rt::String, rt::String>* extensions();
};

// A node of a type nobody registered: its JSON is kept and written back unchanged.
class Unknown : public Prefab {
public:
    explicit Unknown(Prefab* parent = nullptr) : Prefab(parent) {}
    static constexpr const char16_t* CLASS_NAME = u"gcore.prefab.Unknown";
    rt::String className() const override { return rt::String::fromUnits(CLASS_NAME); }
    void load(const rt::Dyn& json) override { data = json; }
    rt::Dyn save() override;

    rt::Dyn data;
};

}  // namespace gcore::prefab
