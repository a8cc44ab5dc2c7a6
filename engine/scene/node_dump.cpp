// Formatting of the scene graph dump.
#include "engine/scene/node_dump.h"

#include <cstdio>

#include "engine/scene/node.h"

namespace lume {

namespace {
// Walks a scene graph recursively and writes each node as one line ahead of its children, hidden
// nodes included.
void dumpNode(const Node* node, int depth, std::vector<std::string>& out) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "[dump] %s tag=%d z=%d pos=(%.1f,%.1f) scale=(%.3f,%.3f) opacity=%d visible=%d",
                  node->getKindName().c_str(), node->getTag(), node->getLocalZOrder(), node->getPositionX(),
                  node->getPositionY(), node->getScaleX(), node->getScaleY(), node->getOpacity(),
                  node->isVisible() ? 1 : 0);
    // snprintf cuts the common fields at 255 characters; the indent and the node's own fields are
    // joined outside the buffer, so their length is not limited.
    out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + buf + node->describeForDump());
    for (const Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}
}  // namespace

std::vector<std::string> dumpTree(const Node* root) {
    std::vector<std::string> lines;
    // A null root gives an empty list.
    if (root) dumpNode(root, 0, lines);
    return lines;
}

}  // namespace lume
