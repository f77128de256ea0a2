/*
 * Drops gun items at random spots along a line while its sprite is drawn and the level is still
 * running. onStart cuts the line into thirds, onFrame runs the timer, and Gen picks the third and
 * makes the item.
 */
#include "game/bosses/GenHammer.h"

#include "engine/core/random.h"
#include "game/enemies/EnemyServices.h"
#include "game/items/GemBehaviour.h"
#include "game/items/ItemSpriteCollection.h"
#include "game/level/MyGameManager.h"

void GenHammer::onStart() {
    const eng::Vec3 a = m_Point1 ? m_Point1->position() : object().position();
    const eng::Vec3 b = m_Point2 ? m_Point2->position() : a;
    m_point = {a, a + (b - a) * (1.f / 3), a + (b - a) * (2.f / 3), b};
}

void GenHammer::onFrame() {
    isActive = enemy_services::isDrawnByCamera(m_renderer.get());
    MyGameManager* referee = MyGameManager::instance.get();
    if ((referee && referee->m_isGameFinish) || !isActive) return;
    time += enemy_services::frameTime();
    if (time > m_timeGen) {
        time = 0;
        Gen();
    }
}

void GenHammer::Gen() {
    count += 1;
    if (m_point.size() < 4) return;
    // count is raised first, so from 0 the first drop uses k = 1, then 2, then 0; k + 1 thus stays
    // within the four points.
    const int k = count % 3;
    const float x = eng::Random::range(m_point[k].x, m_point[k + 1].x);
    ItemSpriteCollection* items = ItemSpriteCollection::find();
    if (!items || !items->m_ItemTemplate) return;
    eng::SceneObject* copy =
        eng::runtime().instantiate(*items->m_ItemTemplate.object, object().position2());
    if (!copy) return;
    copy->setRotation(object().rotation());
    // Height comes from the first point alone, even if the line slopes.
    copy->setPosition(eng::Vec3(x, m_point[0].y, m_point[0].z));
    if (auto* gem = copy->get<GemBehaviour>()) gem->setType(ITEM_TYPE::GUN, true);
}
