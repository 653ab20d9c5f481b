#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace platform::test {

// A headless engine with input, the UI system and one canvas, plus helpers
// to place nodes and to tap the screen through injected pointer events.
struct UiTestScene {
    explicit UiTestScene(int width = 1080, int height = 1920) : engine(MakeConfig()) {
        engine.GetScreen().width = width;
        engine.GetScreen().height = height;
        input = &engine.AddSystem<Input>(engine);
        ui = &engine.AddSystem<UiSystem>(engine);
        canvasObject = &engine.ActiveScene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }

    static EngineConfig MakeConfig() {
        EngineConfig c;
        c.headless = true;
        return c;
    }

    GameObject& Node(const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
        GameObject& g = engine.ActiveScene().CreateObject(name, parent ? parent : canvasObject);
        auto& rt = g.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        return g;
    }
    // A centred box of `size` at `position` from the parent's centre, with an
    // image catching the pointer.
    GameObject& Box(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
        GameObject& g = Node(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        g.AddComponent<UiImage>();
        return g;
    }
    GameObject& Stretch(const std::string& name, GameObject* parent = nullptr) {
        return Node(name, parent, glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.f), glm::vec2(0.f));
    }

    void Press(glm::vec2 p) { input->InjectPointer(PointerAction::Press, p.x, p.y); }
    void Move(glm::vec2 p) { input->InjectPointer(PointerAction::Move, p.x, p.y); }
    void Release(glm::vec2 p) { input->InjectPointer(PointerAction::Release, p.x, p.y); }
    void Frame(int n = 1) { engine.RunFrames(n); }
    // The centre of a node on the screen, in pixels.
    glm::vec2 CenterOf(const GameObject& g) const { return RectTransform::ScreenRectOf(g).Center(); }

    Engine engine;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace platform::test
