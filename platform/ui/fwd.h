// Names of the UI folder's classes (canvas, rect transforms, graphics, controls, layout), for
// headers that only point to them.
#pragma once

namespace engine {

class Canvas;
class CanvasRegistry;
class CanvasScaler;
class GraphicRaycaster;
class RectTransform;
class Graphic;
class Image;
class Text;
class Button;
class Selectable;
class Toggle;
class ToggleGroup;
class ScrollRect;
class LayoutGroup;
class EventSystem;

}  // namespace engine
