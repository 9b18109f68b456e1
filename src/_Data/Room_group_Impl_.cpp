#include "_Data/Room_group_Impl_.h"

namespace _Data {

rt::Array<rt::String>* Room_group_Impl_::NAMES = nullptr;

rt::Array<rt::String>* Room_group_Impl_::get_NAMES() {
    if (!NAMES) NAMES = new rt::Array<rt::String>({
        u"Lab", u"Common", u"MultiTreasureOutside", u"Long", u"TriggeredDoor", u"OneWay", u"NeedLadder",
        u"NeedTeleport", u"NeedWallJump", u"NeedStomp", u"NeedStompOutside", u"MinorSecret", u"NeedHomunculus",
        u"CommonTraps", u"SubLevel", u"Prison", u"Bridge", u"PrisonRoof", u"PrisonRoofSpacer", u"SewerLabyrinth",
        u"SewerLongNarrow", u"SewerCorridor", u"SewerVerticalSpacer", u"Ossuary", u"OssuaryElevator",
        u"Transition", u"StiltVillage", u"SVSmallBuilding", u"SVLargeLeft", u"SVLargeRight", u"SVLargeMid",
        u"SVLargeTop", u"SVInterior", u"SVInsideTopDoor", u"SVInsideBottomDoor", u"Courtyard",
        u"CourtyardCombatCorridor", u"CourtyardVerticalCorridor", u"PaxEast", u"Mountains", u"Cemetery",
        u"CemeteryCryptOutside", u"CemeteryCryptOutsideShort", u"CemeteryCryptDoor", u"Crypts", u"CryptKey",
        u"ClockTower", u"ClockTowerSpacer", u"ClockTowerOneWay", u"AncientTemple", u"ATCombatBack", u"Vevodo",
        u"LoreInside", u"LoreOutside", u"KingsHand", u"Astrolab", u"AstrolabCrosses", u"AstrolabZHouse",
        u"AstrolabTower", u"AstrolabVerticalCorridors", u"Pit", u"PitElevators", u"PitNarrowCorridors",
        u"CavernCeil", u"CavernElevator", u"CavernVertical", u"Observatory", u"Giant", u"PrisonCorrupt",
        u"RoofCorrupt", u"Transitions", u"Swamp", u"SwampToUp", u"SwampUp", u"Greenhouse", u"Greenhouse1x1",
        u"GreenhouseZDoor", u"GreenhouseHalf", u"GreenhouseHalfZDoor", u"SwampHeart", u"TransitionReversed",
        u"Distillery", u"DistilleryWall", u"DistilleryChallenge", u"DistilleryCombat", u"Tumulus",
        u"TumulusIndoor", u"TumulusIndoorZDoor", u"TumulusIndoorMid", u"TumulusIndoorSmall",
        u"TumulusIndoorArena", u"TumulusAntichamber", u"TumulusOutdoorLong", u"TumulusOutdoorShort",
        u"TumulusOutdoorZDoor", u"TumulusTeleport", u"Cliff", u"CliffTransition", u"CliffBorder",
        u"VuzareraArena", u"Training", u"Shipwreck", u"ShipwreckSpecialCorridor", u"QueenArena",
        u"QueenTransition", u"Lighthouse", u"ToShipwreck", u"Bank", u"BankOut", u"BankKeycard_Floor2",
        u"BankKeycard_Floor3", u"Bank_MI", u"BossRush", u"PrisonHUBZDoor", u"PurpleGarden",
        u"PurpleGardenBuildings", u"PurpleGardenTower", u"RiradArena", u"RiradArenaTransition", u"RiradCastle",
        u"RiradCastleTransition", u"RiradCastleOutside", u"RiradCastleBigRooms", u"RiradCastleBigRoomEnds",
        u"RiradCastleBigRoomStarts", u"RiradCastleBigRoomExits", u"RiradCastleBeforeBigRoom",
        u"RiradCastleBigRoomExtensions", u"RiradCastleBeforeLoreRoom", u"DeathArena", u"TavrekCastle",
    });
    return NAMES;
}

}  // namespace _Data
