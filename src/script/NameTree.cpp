// The character trie of names.
#include "NameTree.h"

namespace qv {

TNameTree::TNameTree() {
    m_nodes.push_back(std::make_unique<Node>());
    // The root is owned by m_nodes like every node. unique_ptr keeps each node in place as the
    // vector grows, so m_root stays valid.
    m_root = m_nodes.front().get();
}

TNameTree::~TNameTree() = default;

const TNameTree::Cell* TNameTree::FindCell(std::string_view name) const {
    if (name.empty()) return nullptr;
    const Node* node = m_root;
    for (size_t i = 0;; ++i) {
        if (!IsKeyChar(name[i])) return nullptr;
        const Cell& cell = node->cells[static_cast<unsigned char>(name[i]) - FirstCode];
        // The last character's cell is returned even when its item is empty; a missing child ends
        // the search early.
        if (i + 1 == name.size()) return &cell;
        node = cell.child;
        if (!node) return nullptr;
    }
}

bool TNameTree::Insert(std::string_view name, Item item) {
    if (name.empty()) return false;
    // All characters are checked before any node is made, so a rejected name leaves no nodes
    // behind.
    for (char c : name)
        if (!IsKeyChar(c)) return false;
    Node* node = m_root;
    for (size_t i = 0;; ++i) {
        Cell& cell = node->cells[static_cast<unsigned char>(name[i]) - FirstCode];
        if (i + 1 == name.size()) {
            // "ab" is stored in the "b" cell of the child node hanging from the root's "a" cell.
            cell.item = item;
            return true;
        }
        if (!cell.child) {
            m_nodes.push_back(std::make_unique<Node>());
            cell.child = m_nodes.back().get();
            cell.child->parent = node;
        }
        node = cell.child;
    }
}

Item TNameTree::Find(std::string_view name) const {
    const Cell* cell = FindCell(name);
    return cell ? cell->item : Item{};
}

Item TNameTree::Remove(std::string_view name) {
    Cell* cell = const_cast<Cell*>(FindCell(name));
    if (!cell) return {};
    Item removed = cell->item;
    cell->item = {};
    return removed;
}

void TNameTree::ForEach(const std::function<void(Item)>& callback) const {
    std::vector<const Node*> stack{m_root};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        for (int i = CellCount - 1; i >= 0; --i) {
            const Cell& cell = node->cells[i];
            // An item with zero payload, such as Item::Int(0), is skipped. The explicit stack
            // avoids recursion as deep as the longest name.
            if (cell.item.HasPayload()) callback(cell.item);
            if (cell.child) stack.push_back(cell.child);
        }
    }
}

void TNameTree::Clear() {
    // Drops every node but the first, the root, then resets the root's cells, which also clears
    // its pointers to the freed children.
    m_nodes.resize(1);
    m_root->cells = {};
}

}  // namespace qv
