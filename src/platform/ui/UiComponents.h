#pragma once

namespace platform {

class ComponentRegistry;

// Registers the interface components for prefabs under the names "Canvas",
// "RectTransform", "Image", "Text", "Button", "CanvasGroup", "RectMask",
// "ScrollRect" and "RecycleList".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
