#include "Lang.h"

#include "CGPreset.h"
#include "Data.h"
#include "LangServices.h"
#include "achievements/EAchievement.h"
#include "gcore/Res.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/fs/NotFound.h"
#include "gcore/res/Any.h"
#include "g3d/Engine.h"
#include "level/GameplayMod.h"
#include "libs/data/GetText.h"
#include "mobile/Utils.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Num.h"
#include "rt/Regex.h"
#include "rt/Sort.h"

#include <cmath>
#include <iterator>

namespace {

rt::Array<rt::String>* strings(std::initializer_list<rt::String> values) { return new rt::Array<rt::String>(values); }

LangRecord* language(const rt::String& id, const rt::String& name, std::initializer_list<rt::String> codes, const rt::String& chars) {
    auto* r = new LangRecord();
    r->id = id;
    r->name = name;
    r->codes = strings(codes);
    r->chars = chars;
    return r;
}

FontCompatibility* compatibility(const rt::String& chars, std::initializer_list<rt::String> fonts) {
    auto* r = new FontCompatibility();
    r->chars = chars;
    r->fonts = strings(fonts);
    return r;
}

// The lookup of a text the code names by message id: the id is its own alternative.
rt::String tget(const rt::String& id, rt::DynRecord* vars = nullptr) { return Lang::t->get(id, vars, id); }

// Decimal digits preceded by "0" until the text is `width` characters long.
rt::String padded(rt::Int v, rt::Int width) {
    rt::String s = rt::String::ofInt(v);
    while (s.length() < width) s = rt::String(u"0") + s;
    return s;
}

rt::String firstTwo(const rt::String& s) { return s.substr(0, 2).toLowerCase(); }

LangServices* host() {
    if (!Lang::services) Lang::services = new LangServices();
    return Lang::services;
}

struct AchievementIds {
    const char16_t* title;
    const char16_t* desc;
};

// Title and description message ids of every achievement, in the order of its cases.
const AchievementIds ACHIEVEMENT_IDS[] = {
    {u"182e678e66db96beb6c4a3e901e1e85aa9b750d0", u"8ff6150800a3f73fdf7f1a2b9b4563bbf5f9ad44"},  // BIOME_REACHED_COURTYARD
    {u"364775a1318f56e3d900d2374c658cafaec632e5", u"211cda366018511fa5b22396922396feb68cbaae"},  // BIOME_REACHED_PRISONROOF
    {u"f7ca106f6618b22d524c5a853b5ece0a8c47530c", u"247162834437c7adf1cbbf6a8a5b245609eb8b5c"},  // BIOME_REACHED_BRIDGE
    {u"33256c3007f96fe00361fe2483b745a39b760293", u"ee4983c2793a839095f05ec85115bd634defac23"},  // BIOME_REACHED_OSSUARY
    {u"ea318ff408860c062bbcd5212a8586d49b80eeba", u"0eb87192c7ad341ef5c402a0ccf41d8faddd1197"},  // BIOME_REACHED_PRISONDEPTH
    {u"9e25433d73d9183d67bfde635bc20ce1ed79ad15", u"19bd2a3844f9b730c8fb316accafb6857f68c437"},  // BIOME_REACHED_SEWERS
    {u"bf8fe894bc23019d99db9d183efd25f48f84d68a", u"c2da4094ac5b030ec1665d2fbb66af565f37ce93"},  // BIOME_REACHED_SEWERSDEPTH
    {u"1792becc18f09f42787d4d92091983def6c578d9", u"ab991401ca46f7d5c441f771b89688846f05dff6"},  // BIOME_REACHED_STILTVILLAGE
    {u"9428f6ca09683ee4078ea3ba190a1089459bfc9c", u"3450c1fd860706d169378a4565fbd8b7867f4a81"},  // BIOME_REACHED_CEMETERY
    {u"649fd98bc8be9711383bbb6acfbee9539de7ee55", u"b28601fb189e4e0866ce943b406a23787eb07fe2"},  // BIOME_REACHED_CRYPT
    {u"0f170b9acb2c1d2bb29752af45a30dbd66e7a16b", u"1e13157d5b080f1693fd8ce5d7253bc7a85b7bc6"},  // BIOME_REACHED_CLOCKTOWER
    {u"17cb68f29ef15b99a0b475f84bc4a61ccd344e5d", u"a020dd23c889f03378206789bacd55e8cc000721"},  // BIOME_REACHED_TOPCLOCKTOWER
    {u"bc1f6ee8474409611bb6e5e411ea776bb0ed00cb", u"a4bbf4a93c18ccac4002a8f6edbbb9f5176c9485"},  // BIOME_REACHED_ANCIENTTEMPLE
    {u"d4364d0a634c937589f0aacffe2da0ac5e368583", u"8145949fc4da0f1347e24a9564e5ded2655eb73b"},  // BIOME_REACHED_CASTLE
    {u"98f29cb07e5f8738ecabe918071703a32ec6a5a7", u"fb256dac962da3345ec23db74007ba6fcda3f741"},  // BIOME_REACHED_THRONE
    {u"e78a8f44b9650ce518b3f9d74de38b9467d34a23", u"1cab80cb08fa46b6e2819a39801ab7c47aab7051"},  // EXPLO_GETRUNE_VINE
    {u"e6459b23d398bed60ef8030b0707cf9e73011824", u"5e1cfc7c5bdb6808001a86e65310f896c514712f"},  // EXPLO_GETRUNE_SCORING
    {u"5c4a084cfce2de334bfcdf25661d1939ba2259a9", u"6deac75cd97e1644e06ac7aaa97aa246bccaaa0d"},  // EXPLO_GETRUNE_TELEPORT
    {u"ae4dbc3db132896b81a5e2e9fa088d29c977af50", u"90b4b8a10e853f97e0e7280f4b30cf704e05d50e"},  // EXPLO_GETRUNE_BREAKGROUND
    {u"8b5f75718189418c85bb7e5a3d3e16068e57a0f3", u"2ecde70ba591259fb4eafd2f0b22a1b728e98ba8"},  // EXPLO_GETRUNE_WALLGRAB
    {u"f3c223f5a9eaf1758c41ee82e784d1b0337ddbd9", u"69a60ab203d3987e0f6131a5f989657508dcde52"},  // EXPLO_FIRST_TIMEDDOOR
    {u"83396d9017f3711f93bd2657d3f3692721d35361", u"8ca5f7143241fc41f81a641f4b1c275836721957"},  // EXPLO_FIRST_RIFTCHALLENGE
    {u"4a5e86406ff25aeb733f003dc4634f57755b2f68", u"8ae3ed41161b9f68e0eb13cf3db1135c12a43c49"},  // EXPLO_FIRST_SECRETZONE
    {u"4513248cb647412026ab1e12cce9d2acb84bacda", u"2ccff85ac5963729f40df7710b9a6ae7220e05d3"},  // FEAT_KILLWITH_ELEVATOR
    {u"6703f611d642c3d1e91a9bd8359fd5295a417a38", u"fc531f13dddfd690e9b80113be1d310b898b469e"},  // FEAT_KILLYOURSELF_ELEVATOR
    {u"2f35cebebca8fe8591e4487face7cc9e00405a9d", u"bdb623c805f826e9e4d4e6db99a7132af4f014b8"},  // FEAT_KILLYOURSELF_NOPE
    {u"bb5755d3f0f93be1f23c34b863facd8af08dd3fd", u"538218f4a8c32c90354b83e99db716163549de63"},  // FEAT_DEATH_LOST_100_DEZIZ
    {u"fa25f731d9f348948312e2316b1c006d57da5809", u"da368ebde803ac34f06ba39f4b99318422fd1377"},  // FEAT_DIVE_SPIKES
    {u"750fbfed37a1f765215dc6ad2d6e5fa51b42fe1c", u"8a738fec2180d2fb8cc3af6778257398d6d66082"},  // FEAT_ENDGAME_STARTWEAPON
    {u"1a2421f7f003ea1b3bd24f08bf331f2c42e668de", u"7b1c8d95671a0facc7dadc94569090a82981c94e"},  // FEAT_SURVIVE_CURSE
    {u"e7dc6869db7892f96a4f3f52271d30e22cb19f14", u"2adef906cf45c75cdc5513471c1db290cd9e9477"},  // FEAT_COMPLETE_1_DAILYRUN
    {u"4c33239a0909ce235c960c88925410d768aca81f", u"e4691b7f6f0c2907f60dcec4d51a766be681c36e"},  // FIGHT_BEAT_100_ELITES
    {u"8adb47b398beceb9b3fcf43c02041df2a9527ed1", u"dc8284c137a57cf89870262186051478468f227d"},  // FIGHT_BEAT_BEHEMOTH
    {u"6a765d47612515cd9f0faafdd54bdfd8358370b5", u"33b9513d6c5575e584918b72c5a79a4c2feee388"},  // FIGHT_BEAT_BEHOLDER
    {u"4f5809328199f47c22aa1321532c4a0481a82b0d", u"e8453ab7a571218e6fcc501f188efbee3534e7cb"},  // FIGHT_BEAT_BERSERK
    {u"b3d5abfc890faec2597e4aef948ef0956e8584dc", u"d8c1d02e4cb0d6f04e33836947694390a7f5c390"},  // FIGHT_BEAT_KINGSHAND
    {u"992d91cf2088d52de16ee43a916be21f8cec487f", u"4ddb1580317c2cc02179bda8b6975a364f007144"},  // FIGHT_BEAT_BEHEMOTH_NODAMAGE
    {u"75ca108244a3386fca89e2cc344263e61072e0cb", u"9fd38c1cdb6cc8c75d3b9e24bcad05200e12bcd3"},  // FIGHT_BEAT_BEHOLDER_NODAMAGE
    {u"3c5d68f45dc64ffe11895e2790bcce5e4c6fc914", u"37e6ceb487e8c93d0dc099180799919f46177a41"},  // FIGHT_BEAT_BERSERK_NODAMAGE
    {u"a0166500712c4d2554ea1070366d87dd1c2345f0", u"ac064816cb244caf4e7d28a6af2670383259b920"},  // FIGHT_BEAT_KINGSHAND_NODAMAGE
    {u"6a53d52eb6662e5260bed7f76f3743f2e83992b5", u"d72de26011d66f049cbf994d1f44358e94b6b6bd"},  // EQUIP_UNLOCK_10_WEAPONS
    {u"692107c06c0977c1dc0a996f6586e460afeca4ae", u"072a875f5fc8052357945fbefccff4e4eb33c34c"},  // EQUIP_UNLOCK_10_ACTIVES
    {u"dd3e6358497caaa47220fe9ff44a91b3961659ce", u"58f53cbc3351d1087c4b252b63afc18ab55c7c38"},  // EQUIP_ENDGAME_YOLO
    {u"e36fd75454479f1be8d7071700d119534dbd3a83", u"c2ea952b193641c7801974434377867741329584"},  // EQUIP_ENDGAME_CURSEDSWORD
    {u"892a845d58f1c0dbee80a31191722b645fd3a5c9", u"9f29c4b48699cdab5ad43bc17753ff83039c1fde"},  // EXPLO_GETBOSSRUNE_FIRST
    {u"8b3b2fbd2c7938e4cc07f25ad634919b1e013f01", u"7b31bc7e820e797bb20a44213cd657186165377a"},  // EXPLO_GETBOSSRUNE_SECOND
    {u"3d72a6b04f14d6e6440e4cf7f2fe05ab0b6850f5", u"2525cceab0efe48c25a3be08f3bbe0d8b3284217"},  // EXPLO_GETBOSSRUNE_THIRD
    {u"257a62311625adac8491ebb0d266437199e3662c", u"52fba9aaf11b9ad1e319b3d10352a965ef830ee1"},  // EXPLO_GETBOSSRUNE_FOURTH
    {u"60ac9bfe64f9a4074a22a7735383daf6cbde6f67", u"5eb8d58548aa39e862272aafdd7aee8c40b565a1"},  // FEAT_ENDGAME_BOSSRUNE_1
    {u"5289b75af4c2e1acb483f2523e7e7d9dd47d9675", u"ab7a05b9fc1fc31957ee73fe9588c3725a3a3b06"},  // FEAT_ENDGAME_BOSSRUNE_2
    {u"aa7dfcdbf5ea512e6f713d775c418201c1ccb4ef", u"58af16fc3e70ded8a742a09f8bbb5cb88ba49021"},  // FEAT_ENDGAME_BOSSRUNE_3
    {u"da61e7bb46a2e9ecc2087ec58291802e212dbed0", u"d90049acf74203d503ec3c743eed61e81e041e75"},  // FEAT_ENDGAME_BOSSRUNE_4
    {u"b7512d53564d09cb7e0a383c9a0033fcfb2156a3", u"cfaaf3efda4157157d74cebd3b6117bdc845ee41"},  // BIOME_REACHED_BEHOLDERPIT
    {u"38bec05bdea013e38f8e6911d686fe892704af5e", u"c1236a2151db869e7ba1f3a7b799125f228c4f42"},  // EXPLO_GETBOSSRUNE_FIFTH
    {u"5bd9ec58422614dab06c340332fff25ff507b207", u"358e53ff79b5d8b5197e4291769d0e5db3e9f1fd"},  // FIGHT_BEAT_GIANT
    {u"8f1d43463606f8ef603ea559a54584f62e5e9c92", u"70e146e29f9521a2ab6d7bf6edab04516f4a8dfa"},  // FIGHT_BEAT_COLLECTOR
    {u"b4fd0496cb951121ee320ae7796aa1de2e66badd", u"03882b1d2572809f1e86643d01454aaff4985158"},  // BIOME_REACHED_CAVERN
    {u"d44ccd94ab05b890445b01034b3d882220707049", u"d8d35a4e8e09a674827bc3c2935722cfe35eb0e4"},  // BIOME_REACHED_ASTROLAB
    {u"4e290904fc8a6c70bfb7f101a1a0f89b7e8c19a4", u"2ff2fe7354b71ac09cb8dfc0e1abaf14616f8c1f"},  // BIOME_REACHED_GIANT
    {u"bf430649d14e7ed056f4ff7dfad4ba48120ef857", u"fa875db3e8ff7ae8dedd4aef202c02b1a9587c98"},  // BIOME_REACHED_OBSERVATORY
    {u"26d42cb7cc5d54d66f93ffddbab213806d59921d", u"9636ef3bad45569601d7446f46fe7cc895c7d745"},  // FEAT_ENDGAME_BOSSRUNE_5
    {u"9716a1faed17a96689a781ce9ef24aaf8ada94c9", u"350ffcd0d4ca61170dca5aacd43bada2322095ff"},  // FIGHT_BEAT_GIANT_NODAMAGE
    {u"0691bb3acedb538b327303eff792e027c7b294f0", u"a2b4e41116b598e29853249a99b74b7f0aa74d03"},  // FIGHT_BEAT_COLLECTOR_NODAMAGE
    {u"c085dd176d8bf005fef68b7ad7dbec3c1319b70b", u"1a31d9ba8d34ec0ceaa7bb3c01a65d5a0c079199"},  // FIGHT_BEAT_MAMATICK
    {u"c5ea02fc6133ea760d00a73a61e591e0deece1da", u"9b674b68806f6f27ebf2ea9ed12e21cfb21f8a42"},  // FIGHT_BEAT_MAMATICK_NODAMAGE
    {u"2b5e777b3c0d1eecf35d67fd6cfb0cc97f5dd405", u"45a827527ed1e69cc12cb992c05f6bbf4c4fca1f"},  // FEAT_ENDGAME_NOKILL_MUSHROOM_BOI
    {u"84342893a1441be6ff18fbfd26a4a000f86a9b63", u"fab28effd9a20075872048a59f79269e5529a31f"},  // FEAT_EXPLODE_MUSHROOM_BOI
    {u"2e94553c2bb3cb952e4e95796f2e3fc37a4bb358", u"a9f87d259ceeb81add83a8817f007b315ca8136c"},  // FEAT_SACRIFICE_MUSHROOM_BOI
    {u"50dd38b8b15dfe4adba006c5c3a5b31d0726798d", u"2f480818933c4781d8a78df25a6dc8a7c328b283"},  // FEAT_PRISON_NOBREAK_DOOR
    {u"1acfe17279a5cc19e9cefc9c9c372f497714970c", u"010e92f1f1e48da850a31eebeccbbee9db3c6db1"},  // BIOME_REACHED_GREENHOUSE
    {u"f5253adeba24827da12fa908cfe1e6a62b786899", u"c78828abed508c6dd1ce48187f8448fa21ff2f44"},  // BIOME_REACHED_SWAMP
    {u"83f775a5c49f0fdbe1594ea6ac65d0747ddb631f", u"eb9078d97e59ea89835f44d71519a207249888bf"},  // BIOME_REACHED_SWAMPHEART
    {u"9a81f9a9d20a7fd320b73fdde59a3e4578f2970c", u"56326bed3589d141394ff400e1fea6e340ca5f96"},  // BIOME_REACHED_PRISONCORRUPT
    {u"7b199e7e36bcf070cf8d2a5c87716202475211c3", u"a45283e9e677325f1be4c4c0d81ec8805112f879"},  // BIOME_REACHED_DISTILLERY
    {u"d5580b73bfb2949ac6d9534c49ecd66ceba94e8c", u"572f9b45462c48678df735be19f6068afa1c8055"},  // FEAT_FINISHLEVEL_NOLAUNCHER
    {u"b186fe768df6b562a0f920bc7582aae8bdefe150", u"9fdf43da3c4adf9a57bd70ac689cbbbda60bb61c"},  // FEAT_KILLWITH_BARREL
    {u"758555bd327c24b94272b048e7613b5eb7ad59d1", u"c68e9d79077386f50b40e1ff32d559c11921a7c5"},  // BIOME_REACHED_VUZARERA
    {u"581dc81648e8612b4b23c84d10eea6aee2f828b4", u"181e9e9430476793952899be5d6c658679410d28"},  // BIOME_REACHED_CLIFF
    {u"5e932ff5c38ac54aaa6796270ab729fa5b370b46", u"16845c0091f8d3df76165adce171d9f5cd206131"},  // BIOME_REACHED_TUMULUS
    {u"b5c31e86a7faf2b6aa394c37b58fb41a29716039", u"079ac9979a9412473cc8630eb11a15c4f7182a0f"},  // FIGHT_BEAT_VUZARERA_NOBOUNCE
    {u"5ba0eccd99a8a9a2561ff915c71af49b62ff5866", u"7554be18fbca0fd2684a086e6dc646e3e645c6b6"},  // FIGHT_BEAT_VUZARERA
    {u"c79d6c6a95df6b16da882f07f0733db11674c4e6", u"83147294ddb3705a38fa7e35b94863e5f57f5484"},  // FIGHT_BEAT_VUZARERA_NODAMAGE
    {u"530229b78783b64be57c17c6bae9f892330055e6", u"a31de443a3f9474121b63180d0352ffa312dde81"},  // FEAT_NECROMANT_REVIVE_3_MOBS
    {u"599af1372c30682a0d195ccb773ce865bfd523d5", u"f39341d779160df8364f0b74ed498b05e9ec7b69"},  // FEAT_FLYINGSWORD_JEALOUSY
    {u"7a092daafe8f0293d1ae01c9a97d1d2c4a87b750", u"3b1c604defe49c9c7de92366abfb6bdbe847d0e6"},  // FEAT_LIGHTNING_WATER_KILL
    {u"522a22daf357058d3ac99a8b33670081bba15841", u"39c7c2d3163a913821d24592a15060f1ed235e2e"},  // FEAT_COMBO_SICKLES
    {u"85a993895196bdbdc197c1566fbc17cd7c94d97e", u"c88e0dc6dfbaed9e85655f31734e272e9e7112a8"},  // FEAT_PENDULO_TRAP_KILL
    {u"4f6e44bde349abde40ace7ca5424f7809f10e4c5", u"d002d1c37e3e8871b8ff05b78ea8cf30ebdb6ead"},  // FEAT_COSTUME_REQUIRED
    {u"ba9f409aee993f014301f29fb36f08343ad63a88", u"1b96e3e18cda11fbba82cb585cf53b0f70caf2f9"},  // BIOME_REACHED_SHIPWRECK
    {u"e2f47f68a1662e9ae93dd26f27d833b98dedda36", u"b5a25c87a61ef64bfdc7df970ceb16038d9eb505"},  // BIOME_REACHED_LIGHTHOUSE
    {u"f1a950bb8f4be039592451a3d76ae74110d31f93", u"43baa0d1b66edadda416f4179b039267388578f7"},  // BIOME_REACHED_QUEENARENA
    {u"b645e77fe414be6930a5617eba485ae77d5be9da", u"edfed255dd45b44461e8ba7f10c2ac2cee5cc7b6"},  // FIGHT_BEAT_QUEEN
    {u"eb982553341a678f52dfaaa611c7ec7ce3bc9cb9", u"c7acfc372553831f4aea4d5019f91d32cc6fcaf6"},  // FIGHT_BEAT_QUEEN_NODAMAGE
    {u"11a869bfa49b5fcf69fa71ba11d70fc6f0a13027", u"2de369225685472c8aa81a430279abf1b26d81df"},  // FIGHT_BEAT_QUEEN_FALL
    {u"ded430983b47d1d0edd5aaf6796e732579356c42", u"45ac608f36b9d60561a675127593766d8d34fe35"},  // FIGHT_BEAT_QUEEN_CARDS
    {u"308e076924e5d3c108c2ad0f964d15a63547095c", u"48f84599e505935f023943f987eb162be8e309ae"},  // FIGHT_BEAT_QUEEN_COSTUME
    {u"f760e16023bf894abde8086e9d7f6c930e923eae", u"c1c41274e6e2cb9a191c8e80475dc5b400354fb7"},  // FEAT_ZAZORO_EVOLVE
    {u"665cce7b39bdf8b6001ce3c1b9ff8faeb576c4ab", u"d66b0cd7abca133400a26ec1e9ae13ba4ef0d278"},  // FEAT_KILL_PIRATE_CANNON
    {u"1e8510a6195e92236cf2d7967d63b648dd250b13", u"91b38115b5ab28e05d92efcd3ff1e41f471b66c0"},  // FEAT_WRECKINGBALL_STRIKE
    {u"9e26eb672496a199dbef1a9a58c83e6956c695cd", u"a019ead5ac44c97100e9e9ee81090934b99496ae"},  // FEAT_HANDHOOK_SPIKES
    {u"00bc20f41e3d3e05402fff0bdfa9c32f7a409d95", u"99bc6d31579c5576f9eedd44c179623146afe934"},  // FEAT_SHARK_WATER
    {u"0c0b0d609667f5e5de87aa4552d9566691ba07e0", u"b8cf233e08ffc18901a47ef30bf0d38bbf1e5a1a"},  // FEAT_SERVANT_COSTUME
    {u"7b3662e7ac576c183014f6cf6d010aed256df223", u"a850b3fbba93edf7742447daec04bb8f0452a04a"},  // FEAT_TWO_PETS
    {u"46ca7f3c01e78abe2674acfff51afa4fdd150b2f", u"d13f1e5f4d96723046715185f929430fc56b9518"},  // FEAT_ZAZORO_KILL_ZAZORO
    {u"dd43f58410a978aaef50284f8190f06c882d96cf", u"307e3f4541b5b640a4f025e1a49757ba3b1a68b6"},  // FIGHT_BEAT_AMAZONS
    {u"dc4b06a333407ac9bac8c7caa34c576361081251", u"82dc71f7472b3f72dd5414edd2a737edcd801e0e"},  // FIGHT_BEAT_AMAZONS_NODAMAGE
    {u"d4388ca125de7ab6664035a7dde5fcb5117a7e80", u"388ebe5c9985f29d0d5c6f8d3b57071d3d48994f"},  // BIOME_REACHED_BANK
    {u"b1206bfdbb3c03e7c9d8d1a88e6652a75766854c", u"e944768f43ece45714bec94f01a4e3722d11b850"},  // FEAT_DEBT
    {u"71e392ffb51a5d3c24f4952cb420e91527010f3f", u"df6c49b6337c2c38b07f1a30c6f81b0ff3575ae0"},  // FIGHT_BEAT_MIMIC
    {u"e4b056e86edb352438309ea8a7cd20936f6a7070", u"af33552799054cdbd874f1ecb86aa5e492f26702"},  // BIOME_REACHED_PGARDEN
    {u"289a8190e69ab6ff581faa21cff7d142ab4be479", u"df92fce6c0b180a45f1a253103bfa10798c450bf"},  // BIOME_REACHED_PCASTLE
    {u"3009e55c4e3397bcffa87cd21d9a34627585f807", u"eb42b159f1b4a79cd101f1ac75682a49f3a4eed8"},  // BIOME_REACHED_DEATH
    {u"f1b90425c298c6bc457b5ed010b340dcb2b884bb", u"d328ca0c633749fe69e9fe048c0d6b31389c7957"},  // BIOME_REACHED_RIRAD
    {u"0de5cd893533922797432c08b9f90391a2cc4753", u"e5bc655146502f3a9ff3b506d8832678081f1302"},  // FIGHT_BEAT_DEATH
    {u"e04ad46ee9be15e93468796d928df0d7e29039e9", u"79ee804fe0a65503810dd7d7ed7b16f9afaef796"},  // FIGHT_BEAT_DEATH_NODAMAGE
    {u"3d94fd262a05169d4b2dec1c31a8890a2a38d530", u"2c75ff5d78b81e556f30d9f463dc66e0fd79e724"},  // FIGHT_BEAT_RIRAD
    {u"3d18b1f522e1044e9a121d8c9a2570653fe62046", u"69e6ca21ab4dbc326e121267042c14aae0ce146c"},  // FIGHT_BEAT_RIRAD_BEAST
    {u"b09eb37a4870a1a23bdc385b39da744daa78cde9", u"449ad330877f3622e9a6a14b1f97b6ff63669401"},  // FIGHT_BEAT_RIRAD_NODAMAGE
    {u"80f38ab7f8c75e4f9f1078c884c886cc7c0a42c0", u"f2a9f4243ce8073bf5ebcd1a27c872ba28a41bef"},  // FEAT_CAT_KILL_DEATH
    {u"ed2caaded4769dbfa25ab29f63cf81b86cb09a49", u"60699fe3c1e057458f2bd7106ab00a4dcde708f5"},  // FEAT_AXE_KILL_WWOLF
    {u"da65b18603ee27d78348523e54b2aea7e6796016", u"c8dbb8a77b48a91c1d2be743bbc51d39a0e103b8"},  // FEAT_MLASHR_KILL_RIRAD
    {u"2043a24ad9f8b8ac71ebd9947d11aaad22d31b40", u"21c8a222e841672f67c23a0778bdab5c2032ec22"},  // FEAT_BIBLE_MULTI_HIT
};
// The one description with a second accepted id.
const char16_t* const SHIPWRECK_DESC_ALT = u"80b8a17bfc7da9654c20aed474548e2f3b40ce50";

}  // namespace

rt::Fn<const rt::Bytes*(rt::String)> Lang::fileReader;
LangServices* Lang::services = nullptr;
rt::String Lang::LANG = u"??";
rt::String Lang::FONT_USED = u"classic";
rt::Array<FontCompatibility*>* Lang::FONTS_COMPATIBILITY = nullptr;
rt::Array<rt::String>* Lang::CUSTOM_FONTS = nullptr;
rt::Array<LangRecord*>* Lang::LANGS = nullptr;
rt::Array<rt::String>* Lang::CHARS = nullptr;
libs::data::GetText* Lang::t = nullptr;
bool Lang::checkDone = false;
const rt::String Lang::NBSP = u"\u00A0";

void Lang::initStatics() {
    LANG = u"??";
    FONT_USED = u"classic";
    FONTS_COMPATIBILITY = nullptr;
    LANGS = nullptr;
    t = nullptr;
    checkDone = false;
    services = new LangServices();
    ensureStatics();
}

void Lang::ensureStatics() {
    if (LANGS) return;
    FONTS_COMPATIBILITY = new rt::Array<FontCompatibility*>({
        compatibility(u"latin", {u"classic", u"legacy", u"arial", u"adys", u"avril"}),
        compatibility(u"cyrillic", {u"classic", u"arial", u"adys"}),
        compatibility(u"schinese", {u"classic"}),
        compatibility(u"korean", {u"classic"}),
        compatibility(u"tchinese", {u"classic"}),
        compatibility(u"japanese", {u"classic"}),
        compatibility(u"langs", {u"classic"}),
        compatibility(u"numbers", {u"nightcall", u"ctt"}),
    });
    CUSTOM_FONTS = strings({u"avril", u"nightcall", u"ctt"});
    CHARS = strings({u"latin", u"cyrillic", u"schinese", u"korean", u"tchinese", u"japanese"});
    LANGS = new rt::Array<LangRecord*>({
        language(u"en", u"English", {u"en-us", u"en-gb", u"en"}, u"latin"),
        language(u"fr", u"Français", {u"fr-fr", u"fr-ca", u"fr"}, u"latin"),
        language(u"de", u"Deutsch", {u"de-de", u"de"}, u"latin"),
        language(u"es-es", u"Español", {u"es-es"}, u"latin"),
        language(u"es", u"Español (América Latina)", {u"es-la", u"es-419", u"es"}, u"latin"),
        language(u"pl", u"Polski", {u"pl-pl", u"pl"}, u"latin"),
        language(u"it", u"Italiano", {u"it-it", u"it"}, u"latin"),
        language(u"ru", u"Русский", {u"ru-ru", u"ru"}, u"cyrillic"),
        language(u"pt", u"Português", {u"pt-br", u"pt-pt", u"pt"}, u"latin"),
        language(u"tr", u"Türkçe", {u"tr-tr", u"tr"}, u"latin"),
        language(u"ko", u"한국어", {u"ko-kr", u"ko"}, u"korean"),
        language(u"zh-tw", u"繁體中文", {u"zh-tw", u"zh-hant", u"zh"}, u"tchinese"),
        language(u"ja", u"日本語", {u"ja", u"jp"}, u"japanese"),
    });
}

void Lang::init() {
    sanitize();
    checkDone = true;
}

void Lang::sanitize() {
    ensureStatics();
    rt::stableSort(LANGS->begin(), LANGS->length(),
                   [](LangRecord* a, LangRecord* b) { return a->id.toLowerCase() < b->id.toLowerCase(); });
}

void Lang::check() { checkDone = true; }

rt::Array<rt::String>* Lang::listDefaults() {
    auto* codes = new rt::Array<rt::String>();
    rt::String locale = mobile::Utils::getLocaleWithRegion();
    if (!locale.isNull()) codes->push(locale.toLowerCase());
    return codes;
}

rt::String Lang::getId(const rt::String& code, rt::Int level) {
    ensureStatics();
    for (LangRecord* r : *LANGS)
        if (r->id == code) return r->id;
    if (level > 1) return rt::String();
    rt::String lower = code.toLowerCase();
    for (LangRecord* r : *LANGS)
        for (const rt::String& c : *r->codes)
            if (c.toLowerCase() == lower) return r->id;
    if (level > 0) return rt::String();
    rt::String prefix = firstTwo(code);
    for (LangRecord* r : *LANGS)
        for (const rt::String& c : *r->codes)
            if (firstTwo(c) == prefix) return r->id;
    return rt::String();
}

LangRecord* Lang::get(const rt::String& id) {
    ensureStatics();
    for (LangRecord* r : *LANGS)
        if (r->id == id) return r;
    return nullptr;
}

void Lang::setDefault() {
    rt::String choice = u"en";
    rt::Array<rt::String>* codes = listDefaults();
    for (rt::Int level = 0; level <= 2; level++)
        for (const rt::String& code : *codes) {
            rt::String r = getId(code, level);
            if (!r.isNull()) choice = r;
        }
    set(choice);
}

void Lang::set(const rt::String& lang, bool force) {
    rt::String font = host()->fontOption();
    if (font.isNull()) font = u"classic";
    rt::String id = getId(lang);
    if (id.isNull()) id = u"en";
    if (id == LANG && font == FONT_USED && !force) return;
    LANG = id;
    LangRecord* row = get(id);
    FONT_USED = isFontCompatible(row->chars, font) ? font : rt::String(u"classic");
    if (g3d::Engine::CURRENT) host()->initFont(row->chars, FONT_USED);
    host()->logInformation(rt::String(u"Init font with lang id ") + row->id + u", chars " + row->chars + u" and font " + FONT_USED,
                           u"Lang", u"set");
    t = getTexts(LANG);
}

libs::data::GetText* Lang::getTexts(const rt::String& id) {
    auto* c = new libs::data::GetText();
    rt::String failure;
    bool failed = false;
    try {
        loadInto(c, id);
    } catch (const rt::Error& e) {
        failed = true;
        failure = e.message();
    } catch (const std::exception& e) {
        failed = true;
        failure = rt::String::fromUtf8(e.what());
    }
    if (failed) {
        if (!c->texts) c->emptyDictionary();
        if (!(id == rt::String(u"_debug"))) {
            try {
                host()->reportError(rt::String(u"Failed to load lang \"") + id + u"\": " + failure);
            } catch (...) {
                // A report that fails must not stop the language from being set.
            }
        }
    }
    if (id.substr(0, 2) == rt::String(u"zh")) {
        // Emphasis marks of the other languages: "*text*" on one line loses its asterisks and
        // the one character before it (unless that is ":" or a line break).
        rt::Regex* emphasis = rt::Regex::create(u"(?:^|[^:\n]?)\\*(.+?[^:])\\*", u"g");
        rt::Array<rt::String>* keys = c->texts->keys();
        for (const rt::String& k : *keys) c->texts->set(k, emphasis->replace(c->texts->get(k), u"$1"));
    }
    return c;
}

void Lang::loadInto(libs::data::GetText* c, const rt::String& id) {
    LangRecord* row = get(id);
    if (!row) throw rt::Error(rt::String(u"Unknown lang ") + id);
    const rt::Bytes* bytes = nullptr;
    if (!row->mo.isNull()) {
        bytes = rt::File::getBytes(row->mo);
    } else {
        rt::String path = rt::String(u"lang/main.") + id + u".mo";
        if (fileReader) {
            bytes = fileReader(path);
            if (!bytes) gcore::fs::NotFound::raise(path);
        } else {
            bytes = gcore::Res::load(path)->entry->getBytes();
        }
    }
    if (!row->src.isNull()) {
        loadInto(c, row->src);
        if (bytes) c->readNextMo(bytes);
    } else if (bytes) {
        c->readMo(bytes);
    }
}

rt::String Lang::getCurrentCharset() {
    LangRecord* row = get(LANG);
    if (!row) rt::throwNull();
    return row->chars;
}

rt::String Lang::getFontName(const rt::String& font) {
    if (font == rt::String(u"adys")) return tget(u"51bbdab8d3198f4ff8740d8a94e8322babb788b7") + u" {adysLogo@img}";
    if (font == rt::String(u"arial")) return u"Arial";
    if (font == rt::String(u"classic")) return tget(u"bfd8a7ea015623acad0666b565f2ececbaa220de");
    if (font == rt::String(u"legacy")) return tget(u"b77c38989af5b1ebdfd12545308c44fb9e0f7205");
    host()->logError(rt::String(u"Undefined font ") + font, u"Lang", u"getFontName");
    return u"Undefined font";
}

rt::Array<rt::String>* Lang::getCompatibleFonts(const rt::String& chars) {
    ensureStatics();
    for (FontCompatibility* r : *FONTS_COMPATIBILITY)
        if (r->chars == chars) return r->fonts;
    return strings({u"classic"});
}

bool Lang::isFontCompatible(const rt::String& chars, const rt::String& font) {
    ensureStatics();
    for (FontCompatibility* r : *FONTS_COMPATIBILITY)
        if (r->chars == chars) return r->fonts->contains(font);
    return false;
}

rt::String Lang::detectCharset(rt::Int code) {
    if (code >= 0xAC00 && code <= 0xD7AF) return u"korean";
    if ((code >= 0x0370 && code <= 0x03FF) || (code >= 0x1F00 && code <= 0x1FFF)) return u"greek";
    if (code >= 0x0400 && code <= 0x052F) return u"cyrillic";
    if (code >= 0x3040 && code <= 0x30FF) return u"japanese";
    if (code >= 0x0E00 && code <= 0x0E7F) return u"thai";
    return rt::String();
}

rt::String Lang::detectStringCharset(const rt::String& s) {
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::String c = detectCharset(s.charCodeAt(i));
        if (!c.isNull()) return c;
    }
    return u"latin";
}

rt::String Lang::detectUnknownStringCharset(const rt::String& s) {
    for (rt::Int i = 0; i < s.length(); i++)
        if (!host()->currentFontHasChar(s.charCodeAt(i))) return getBestCharset(s);
    return getCurrentCharset();
}

rt::String Lang::getBestCharset(const rt::String& s) {
    ensureStatics();
    // A charset without a font set ("schinese") has no font to ask: asking would stop the caller
    // with "Unknown font category", so it is passed over and never chosen.
    rt::Int best = -1;
    rt::Int bestCount = 0;
    for (rt::Int k = 0; k < CHARS->length(); k++) {
        const rt::String& c = (*CHARS)[k];
        if (!host()->hasFontSet(c)) continue;
        rt::Int count = 0;
        for (rt::Int i = 0; i < s.length(); i++)
            if (host()->charsetFontHasChar(c, s.charCodeAt(i))) count++;
        if (count == s.length()) return c;
        if (count > bestCount) {
            best = k;
            bestCount = count;
        }
    }
    return best >= 0 ? (*CHARS)[best] : rt::String(u"latin");
}

rt::String Lang::cleanUtf16String(const rt::String& s) {
    rt::String out = s;
    for (rt::Int i = 0; i < out.length(); i++) {
        rt::Int code = out.charCodeAt(i);
        if (code >= 0xD800 && code <= 0xDFFF) out = out.substring(0, i) + u"\uFFFD" + out.substring(i + 2);
    }
    return out;
}

rt::String Lang::getDifficultyName(rt::Int index) {
    rt::DynRecord* row = (*Data::difficulty->all)[index].asRecord();
    return t->get(row->get(u"name").asString());
}

rt::String Lang::getTierName(const rt::String& kind) {
    if (kind.isNull()) return u"???";
    if (kind == rt::String(u"Brutality")) return tget(u"9dc69931b3e927bd2ae364bfacf47ac4c186ecf0");
    if (kind == rt::String(u"Survival")) return tget(u"5c2aa4a2dc3a22bc178547c7c8e79621d660b672");
    if (kind == rt::String(u"Tactic")) return tget(u"d253d05ae4add6b920e4dbf10b0ad38a56f33df7");
    return rt::String();
}

rt::String Lang::roman(rt::Int n) {
    static const char16_t* const NUMERALS[] = {u"I",  u"II",  u"III",  u"IV",  u"V",  u"VI",  u"VII", u"VIII",
                                               u"IX", u"X",   u"XI",   u"XII", u"XIII", u"XIV", u"XV"};
    if (n >= 1 && n <= 15) return rt::String::fromUnits(NUMERALS[n - 1]);
    return rt::String::ofInt(n);
}

rt::String Lang::getRawItemUpgradeSuffix(rt::Int level, bool legendary) {
    if (legendary) return u"L";
    switch (level) {
    case 0: return u"";
    case 1: return u"+";
    case 2: return u"++";
    case 3: return u"S";
    default: return u"??";
    }
}

rt::String Lang::getItemUpgradeSuffix(rt::Int level, bool legendary) {
    rt::String raw = getRawItemUpgradeSuffix(level, legendary);
    return (legendary || level < 0 || level > 2) ? rt::String(u"-") + raw : raw;
}

rt::String Lang::getGroupName(rt::Int group, bool header) {
    static const char16_t* const HEADER[] = {
        u"2fddb83b60f860a4c5a3da1e525c39b0037e50d3", u"331b956ea601915241a611588eb0b93beade8bcf",
        u"933aa070f3d4661fd4d5ca0eb3ca2a25eae42cf1", u"1f01533605b6de6a0c19f572326e021e182734d2",
        u"7457f3f27c266f25ff4da162489ee88c6bc171c2", u"4fe11bd07d05b075e5255e4ac939ad2c72157271",
        u"5443a4ed4b2b08e37e2e5a19f0345734cb863b1d", u"aee1bb63f5e094db1f841b9bec626d75b42760fb",
        u"9a2dd276e60fbf066cd6d3dea0852836d54fa8b3", u"047b94f78e5fe44ce8c8d4be7b0f1ad17e412cd7",
        u"423174ccaced4af15b8f6cc4e63a06de1672a66a", u"e3b5e22f84a92586a539aa2237c5802c6e16637d",
        u"00a7fb731451c41a484b7591ece27f55c474ec0e", u"85a8024d7a9efd3f880a4165e9b96ec9650e519f",
        u"7c8f16684f7c0a3fa5f24e6c2496a1598c7c8783", u"b6c611faf51f3bfbd550eb252bdeee0b80a7f7a7",
    };
    static const char16_t* const PLAIN[] = {
        u"97d63115c2f05b4fc94b095a171ac299b1879281", u"27895e64198a55095201d9125b6c3dd7c5c8b913",
        u"d87b5a8d45d62792070211bf078ba1413da3cc93", u"5c39c63748dc9566c0fb60d25d1df55c973db017",
        u"952d8a05ff0de545d7ecd23e7e0ad5a57cb3b377", u"adb8029f50535d16d6c4b23c8748c5a87f2db40f",
        u"ef0c6bebfe323a216b3c2ce01bea33e3bbe7884c", u"e76498ca82ff7e3ed710da5b4b8a016b04e6a939",
        u"9a2dd276e60fbf066cd6d3dea0852836d54fa8b3", u"00c166e7c6e9162b02202064fee78b588afe2d5f",
        u"8378c0458863c64ed484493c9931947f6efe09ed", u"480ba2682e41b2526bf1b1761311a74603fef136",
        u"13bcc5c25bae00735d267b69807a37eb90d90472", u"22b0a50783d35a48163e26bdcbf746b340335a82",
        u"ba573964a6ada557e70f37a11209a463fac3c8a5", u"b6c611faf51f3bfbd550eb252bdeee0b80a7f7a7",
    };
    if (group < 0 || group > 15) return rt::String();
    return tget(rt::String::fromUnits(header ? HEADER[group] : PLAIN[group]));
}

rt::String Lang::getGPModeDesc(std::optional<level::GameplayMod> mod) {
    static const char16_t* const IDS[] = {
        u"fecab3e23409686b5eb804b6084ad12b4b6b16c7",  // ForcedDarkness
        u"8bb770a4590fabe27aa0849927a7ff151fcb6dc4",  // DeathBombs
        u"ba28141d1c577449921878b5852d8bc2c32548f5",  // ExplodingDoors
        u"beb1da92c1fc4a04cdea56ca91d40b49caffd39b",  // BloodThirst
        u"c8443887e4f488bde3283c5a4a5e4b9c8c6630bd",  // FullPoison
        u"e0278f96c4ff9735f6da972904f52b7d655e1c97",  // ChickenLightning
        u"b4c97482158f97b5a7805bea6bdb884b47ff8365",  // ExtraFlyingBois
        u"0a91af371b11e0843d39af0eecbd15a64140a6e6",  // InvisibleMobs
        u"ea7133891351376c4abc777ac61f68519e0e8b64",  // BulletHell
        u"a54aea15cca1c6082315e3a3d8739f722910611e",  // SpikedMushrooms
        u"d5008c9ccea051c2d6a4fb2c0365a90d4efda93f",  // SuperJumps
        u"cd44d16e8c24b03503063f92c6235e572d59cec8",  // RandomEquipment
    };
    if (!mod) return rt::String();
    rt::Int i = static_cast<rt::Int>(*mod);
    if (i < 0 || i >= static_cast<rt::Int>(std::size(IDS))) return rt::String();
    return tget(rt::String::fromUnits(IDS[i]));
}

rt::String Lang::getCustomPresetName(std::optional<CGPreset> preset) {
    static const char16_t* const IDS[] = {
        u"cac56a2f85c06221a31b1023f2efbe2052f2ab61",  // SpeedRun
        u"b6de714ff6453c49f23f1cc653bfa0e8f67dc63f",  // FullBrut
        u"5075d2479fc4e8fc90a39150f4840b4ba4a00033",  // FullTact
        u"60d3508a56e23a89807397628963337955bff6aa",  // FullSurv
        u"8a0aa0cd80919681f35432ba85984aefdbdfd281",  // FullCaC
        u"80e01471ccc7eb08b1d0934fe85be1bab8eb5ca5",  // FullDistance
        u"9761c76232ed50801b76e4bb5648ef0e5a6f1737",  // GlassNinja
        u"e6ace03237a75253e597cfa7f7a072a9145d7589",  // Megafection
        u"79ef9f4585d251ab61d28d3124956b2183fa2381",  // FireAndFlame
    };
    if (!preset) return rt::String();
    rt::Int i = static_cast<rt::Int>(*preset);
    rt::Int custom = i - static_cast<rt::Int>(CGPreset::CustomPreset1);
    if (custom >= 0 && custom < 5) {
        rt::Dyn vars = rt::Dyn::record();
        vars.setField(u"_index", custom + 1);
        return tget(u"d34ef1088f5a4dc86d6ab5b59ee5b26e5b3734ee", vars.asRecord());
    }
    if (i < 0 || i >= static_cast<rt::Int>(std::size(IDS))) return rt::String();
    return tget(rt::String::fromUnits(IDS[i]));
}

rt::String Lang::getAchievementName(std::optional<achievements::EAchievement> a) {
    if (!a) return rt::String();
    rt::Int i = static_cast<rt::Int>(*a);
    if (i < 0 || i >= static_cast<rt::Int>(std::size(ACHIEVEMENT_IDS))) return rt::String();
    return tget(rt::String::fromUnits(ACHIEVEMENT_IDS[i].title));
}

rt::String Lang::getAchievementDesc(std::optional<achievements::EAchievement> a) {
    if (!a) return rt::String();
    rt::Int i = static_cast<rt::Int>(*a);
    if (i < 0 || i >= static_cast<rt::Int>(std::size(ACHIEVEMENT_IDS))) return rt::String();
    rt::String id = rt::String::fromUnits(ACHIEVEMENT_IDS[i].desc);
    if (*a == achievements::EAchievement::BIOME_REACHED_SHIPWRECK)
        return t->get(id, nullptr, rt::String::fromUnits(SHIPWRECK_DESC_ALT));
    return tget(id);
}

rt::String Lang::ftime(rt::Float seconds, bool altWording, bool withMs) {
    rt::Int s = rt::toInt(seconds);
    rt::Int hours = rt::toInt(std::floor(s / 3600.0));
    rt::Int rest = s % 3600;
    rt::Int minutes = rt::toInt(std::floor(rest / 60.0));
    rt::Int secs = rest % 60;
    rt::Int ms = rt::toInt((seconds - s) * 1000);

    rt::Dyn vars = rt::Dyn::record();
    const char16_t* id;
    if (hours != 0) {
        vars.setField(u"_h", hours);
        vars.setField(u"_m", padded(minutes, 2));
        vars.setField(u"_s", padded(secs, 2));
        if (withMs) vars.setField(u"_ms", padded(ms, 3));
        id = withMs ? (altWording ? u"7dbf9901fd0deae14b47f6924a5f3e8add35f903" : u"5a82ecbc25c972c51de632b86c953994bdc3f8ff")
                    : (altWording ? u"2ceb90225afbf4a25331f67f910e4a066dd7bbfa" : u"fcd34b2e985d07cea6fa5cdc5f9bafa0c48bd030");
    } else if (minutes != 0) {
        vars.setField(u"_m", minutes);
        if (withMs) {
            // The first wording shows the seconds without a leading zero here, the second with one.
            vars.setField(u"_s", altWording ? rt::Dyn(padded(secs, 2)) : rt::Dyn(secs));
            vars.setField(u"_ms", padded(ms, 3));
            id = altWording ? u"18c71efd35185803c4f84d006e471b54e7616d52" : u"bfcfa0eebcc318eded360ac7576bfa6869fc0e86";
        } else {
            vars.setField(u"_s", padded(secs, 2));
            id = altWording ? u"d0d8f1182d2a08ba1c8062c4073ddd7f05d45567" : u"9b0f4321e328b43eca1deebaa50890a789fa1580";
        }
    } else {
        vars.setField(u"_s", secs);
        if (withMs) vars.setField(u"_ms", padded(ms, 3));
        id = withMs ? (altWording ? u"6824af5a2550ec6bac370a098f0ec6f6c4ce0bec" : u"2eda129429eb52d042f2fc392d0d1084a1a0741c")
                    : (altWording ? u"d2421a7e4bf1ecb15fafd4b9cf93b333f08fed2a" : u"0b13ae0f3af3d4db6645abef2ef9ea8d10f98851");
    }
    return tget(rt::String::fromUnits(id), vars.asRecord());
}

rt::String Lang::dTime(rt::Float seconds) {
    rt::Int rest = rt::toInt(seconds) % 3600;
    return padded(rt::toInt(std::floor(rest / 60.0)), 2) + u":" + padded(rest % 60, 2);
}
