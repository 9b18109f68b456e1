#include "AssistModeData.h"

#include "_Options/FieldJson.h"

AssistModeData::AssistModeData(const rt::DynRecord* source) { clone(source); }

void AssistModeData::clone(const rt::DynRecord* source) {
    // Field by field in this order, each converted to the field's type; a field the source
    // lacks keeps its value.
    static const char16_t* const ORDER[] = {u"enabled",     u"continueEnabled", u"gameContinue",
                                            u"easyParry",   u"easyTrap",        u"revealMap",
                                            u"trapDamage",  u"enemyHealth",     u"enemyDamage",
                                            u"modeAuto",    u"autoHeal",        u"pendingAutoHitConfirm",
                                            u"autoBreakDoors"};
    for (const char16_t* name : ORDER) {
        rt::String key = rt::String::fromUnits(name);
        if (source->exists(key)) _Options::FieldJson::applyKey(this, key, source->get(key));
    }
}
