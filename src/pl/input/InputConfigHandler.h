#pragma once
// The touch layouts: their defaults come from a resource chosen by the shape of the screen
// ("inputConfig" + the ratio's suffix + ".txt"), and the player's arrangement of the in-game
// layouts is kept as one small save per layout in the documents folder ("LayoutData" + index).
// The two menu layouts always come from the resource.
#include <optional>

#include "pl/input/InputLayout.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace pl::input {

class LayoutData;

class InputConfigHandler {
public:
    // The layout resource for the current ratio suffix.
    static rt::String getFileName();
    // Takes the suffix (the device's ratio's when none is given), then loads every layout.
    static void load(const rt::String& suffix = rt::String());
    static void loadLayouts(std::optional<bool> force, std::optional<InputLayout> target);
    // The target layout, or every layout, back to the resource's values.
    static void resetLayouts(std::optional<InputLayout> target = std::nullopt);
    static void loadLayoutsFromFile(std::optional<bool> force = false, std::optional<InputLayout> target = std::nullopt);
    // Builds every layout from the saved copy or from the resource text, then saves them all.
    // Fails on text that does not parse, that lacks a layout, an input list or an input's
    // "forceInactive".
    static void loadLayoutsFromJSON(const rt::String& text, std::optional<bool> force,
                                    std::optional<InputLayout> target);
    // The given layout, or every layout in index order.
    static void saveLayouts(std::optional<InputLayout> layout = std::nullopt);
    static void saveInputLayout(InputLayout layout);

    // The save name of a layout (the container adds ".sav").
    static rt::String saveName(InputLayout layout);

    static rt::Map<InputLayout, LayoutData*>* inputLayoutData;  // in layout order
    static rt::String screenRatio;                             // the resource's suffix; null: none
};

}  // namespace pl::input
