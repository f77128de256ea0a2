#pragma once
// The level map's screen: the coin counts, the pet shop (four pets at kPetPrice coins each, a
// bought pet chosen at once, "USE" / "DONT USE" on the owned ones) and the way back to the
// main menu. The progress record is read again from the store when the map opens, and every
// shop change is saved at once.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class PetController;

class GUIMapScence : public eng::Component {
    LP_COMPONENT(GUIMapScence, eng::Component)
  public:
    static constexpr int kPetPrice = 500;
    static constexpr float kNoCoinMessageSeconds = 2.f;
    static constexpr const char* kUse = "USE";
    static constexpr const char* kDontUse = "DONT USE";

    static inline eng::Ref<GUIMapScence> instance;

    LP_FIELD(eng::Ref<eng::UiText>, m_CoinMap);
    LP_FIELD(eng::Ref<eng::UiText>, m_CoinShop);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_ShopPanel);
    LP_FIELD(std::vector<eng::Ref<eng::UiText>>, m_textPrice);
    LP_FIELD(std::vector<eng::Ref<eng::UiText>>, m_textBuy);
    LP_FIELD(std::vector<std::string>, m_PetImageList);  // frames of m_PetAtlas, pet 1 first
    LP_FIELD(std::string, m_PetAtlas, = "pets");
    LP_FIELD(eng::Ref<PetController>, m_PetControler);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ButtonShop();
    void ButtonExitShop();
    void ButtonBack();
    void ButtonBuy1Press() { ButtonIndex(1); }
    void ButtonBuy2Press() { ButtonIndex(2); }
    void ButtonBuy3Press() { ButtonIndex(3); }
    void ButtonBuy4Press() { ButtonIndex(4); }
    void ButtonIndex(int i);

  private:
    void applyPetLabels();
    void showCoins();
};
