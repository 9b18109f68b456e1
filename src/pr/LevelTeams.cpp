// The level's teams and its quad tree of breakables.
#include "pr/Level.h"

#include "level/LevelMap.h"
#include "tool/Team.h"
#include "tool/quadTree/QuadTree.h"

namespace pr {

void Level::initTeams() {
    teamHero = tool::Team::create();
    teamMob = tool::Team::create();
    teamProp = tool::Team::create();
    teamHero->opposingTeams = new rt::Array<tool::Team*>({teamMob, teamProp});
    teamMob->opposingTeams = new rt::Array<tool::Team*>({teamHero, teamProp});
    teamProp->opposingTeams = new rt::Array<tool::Team*>({teamHero, teamMob, teamProp});
}

void Level::onReloadTeams() {
    teamHero->onReload(this);
    teamMob->onReload(this);
    teamProp->onReload(this);
}

void Level::initQuadTree() {
    rt::Int s = map->wid > map->hei ? map->wid : map->hei;
    qTree = new tool::quadTree::QuadTree(new tool::quadTree::QtRectangle(0, 0, s, s), 4, 1);
}

rt::Array<Entity*>* Level::queryQuadElements(rt::Int x, rt::Int y, rt::Int w, rt::Int h) {
    listCurrentQuadElements = qTree ? qTree->query(new tool::quadTree::QtRectangle(x, y, w, h)) : new rt::Array<Entity*>();
    return listCurrentQuadElements;
}

}  // namespace pr
