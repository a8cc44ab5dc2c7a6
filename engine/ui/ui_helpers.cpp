// Visibility, world rectangles and the clipped container visit shared by the scroll views and widgets.
#include "engine/ui/ui_helpers.h"

#include <cstdio>
#include <vector>

#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"

namespace lume {

bool isShownInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

Rect worldRectOf(const Node* node) {
    const Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

void visitClipped(Node& container, Renderer& renderer, const AffineTransform& parentToWorld, const Rect& clipInParent) {
    if (!container.isVisible()) return;
    const AffineTransform toParent = container.getNodeToParentTransform();
    const AffineTransform toWorld = parentToWorld * toParent;
    const Rect clip = toParent.inverse().apply(clipInParent);
    const std::vector<Node*> kids = container.getChildren();  // a copy: drawing must not reorder under us
    std::size_t i = 0;
    auto visitChild = [&](Node* child) {
        if (child->getBoundingBox().intersectsRect(clip)) child->visit(renderer, toWorld);
    };
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitChild(kids[i]);
    container.draw(renderer, toWorld);
    for (; i < kids.size(); ++i) visitChild(kids[i]);
}

void visitScrollView(Node& view, Node* container, Size viewSize, Renderer& renderer,
                     const AffineTransform& parentToWorld) {
    if (!view.isVisible()) return;
    const AffineTransform toWorld = parentToWorld * view.getNodeToParentTransform();
    const std::vector<Node*> kids = view.getChildren();
    for (Node* child : kids) {
        if (child == container) visitClipped(*child, renderer, toWorld, Rect(0, 0, viewSize.width, viewSize.height));
        else child->visit(renderer, toWorld);
    }
}

std::string offsetForDump(Vec2 offset) {
    char text[64];
    std::snprintf(text, sizeof text, " offset=(%.1f,%.1f)", offset.x, offset.y);
    return text;
}

void detachTouchListener(EventListenerTouchOneByOne*& listener) {
    if (!listener) return;
    Director::getInstance()->getEventDispatcher().removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

Texture2D* loadTextureRetained(const std::string& file) {
    if (file.empty()) return nullptr;
    Texture2D* texture = Director::getInstance()->getTextureCache().addImage(file);
    if (texture) texture->retain();
    return texture;
}

}  // namespace lume
