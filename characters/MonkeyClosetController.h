#pragma once
// The closet's entry point: the item and texture buttons set one slot of the character and re-dress it.

#include <string>

#include "platform/scene/Component.h"

class MonkeyClosetController : public platform::Component {
public:
    static platform::Ref<MonkeyClosetController> instance;  // the closet in use; the first one wins

    void SetHat(const std::string& hatID);
    void SetShirt(const std::string& shirtID);
    void SetPants(const std::string& pantsID);
    void SetHatTexture(const std::string& hatID);
    void SetShirtTexture(const std::string& shirtID);
    void SetPantsTexture(const std::string& pantsID);

protected:
    void Start() override;

private:
    void Redress();
};
