/*
 * Gives the registry each interface component class together with the text name it is registered
 * under.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {

void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterComponent<Canvas>(registry, "Canvas");
    RegisterComponent<RectTransform>(registry, "RectTransform");
    // This name differs from the class name. The strings are independent of the C++ names, so
    // renaming a class does not change them, while changing a string breaks prefabs that use it.
    RegisterComponent<UiImage>(registry, "Image");
    RegisterComponent<Text>(registry, "Text");
    RegisterComponent<Button>(registry, "Button");
    RegisterComponent<CanvasGroup>(registry, "CanvasGroup");
    RegisterComponent<RectMask>(registry, "RectMask");
    RegisterComponent<ScrollRect>(registry, "ScrollRect");
    RegisterComponent<RecycleList>(registry, "RecycleList");
}

}  // namespace platform
