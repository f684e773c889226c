#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
class TextLabel;
class Toggle;
} // namespace engine

namespace UI::BaseUI {

// The base of every screen: when its object is first active it indexes every UI control below
// it by the name of the object that carries it, and from then on addresses controls by name.
// A name it does not hold is ignored. Screens override Start for their first-show step and
// OnEnable for what runs on every show.
class BaseUIView : public engine::Component {
public:
    // Controls by object name, in registration order: buttons, images, toggles, input fields,
    // text labels, plain texts, each kind depth-first (an object before its children).
    std::map<std::string, std::vector<engine::Handle<engine::Component>>, std::less<>> controlDic;

    // The creation step: builds the registry, once.
    void Awake() override;

    void SetTmpTxt(const std::string& name, const std::string& content);
    void SetTxt(const std::string& name, const std::string& content);
    void SetSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite);
    void SetButtonListener(const std::string& name, std::function<void()> action);
    void SetInputListener(const std::string& name, std::function<void(const std::string&)> action);
    void SetToggleListener(const std::string& name, std::function<void(bool)> action);
    void SetObjActive(const std::string& name, bool isActive);
    engine::GameObject* GetObj(const std::string& name) const;

    static void SetTmpTxt(engine::TextLabel& textMesh, const std::string& content);
    static void SetTxt(engine::Text& text, const std::string& content);
    static void SetSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite);
    static void SetButtonListener(engine::Button& button, std::function<void()> action);
    static void SetInputListener(engine::InputField& input, std::function<void(const std::string&)> action);
    static void SetToggleListener(engine::Toggle& toggle, std::function<void(bool)> action);
    static void SetObjActive(engine::GameObject& obj, bool isActive);

    void ShowAddHideView(const std::string& showViewName, const std::string& hideViewName, std::function<void()> act);

private:
    template <class T>
    void ForEach(const std::string& name, const std::function<void(T&)>& act);
};

} // namespace UI::BaseUI
