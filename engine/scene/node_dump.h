// A text picture of a scene graph, one line a node, as the headless `dump` command prints it.
#pragma once
#include <string>
#include <vector>

namespace lume {

class Node;

// "[dump] KIND tag=T z=Z pos=(X,Y) scale=(SX,SY) opacity=O visible=V" plus the node's own fields,
// depth-first in drawing order, indented two spaces per level below the root.
std::vector<std::string> dumpTree(const Node* root);

}  // namespace lume
