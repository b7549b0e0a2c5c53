// Name tables: the character trie of scopes, the function table and the dictionaries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace qv {

enum class ItemTag : std::uint8_t { Empty = 0, Reference = 1, Integer = 3, Character = 5 };

// The value stored under a name: a tag and its payload (a reference, an integer or a char).
struct Item {
    ItemTag tag = ItemTag::Empty;
    void* ref = nullptr;
    std::int32_t value = 0;

    static Item Ref(void* p) { return {ItemTag::Reference, p, 0}; }
    static Item Int(std::int32_t n) { return {ItemTag::Integer, nullptr, n}; }
    static Item Char(char c) { return {ItemTag::Character, nullptr, static_cast<unsigned char>(c)}; }

    bool IsEmpty() const { return tag == ItemTag::Empty; }
    // Whether the payload is non-zero: what ForEach reports.
    bool HasPayload() const { return ref != nullptr || value != 0; }
    template <class T> T* As() const { return tag == ItemTag::Reference ? static_cast<T*>(ref) : nullptr; }

    friend bool operator==(const Item&, const Item&) = default;
};

// A trie over the character codes 32 (space) … 122 ("z"), one cell per code in each node.
// Lookup costs one step per character, whatever the number of names stored.
class TNameTree {
public:
    static constexpr int FirstCode = 32;
    static constexpr int LastCode = 122;
    static constexpr int CellCount = LastCode - FirstCode + 1;

    TNameTree();
    ~TNameTree();
    TNameTree(const TNameTree&) = delete;
    TNameTree& operator=(const TNameTree&) = delete;

    // Stores [item] under [name], overwriting what was there. Refuses (returns false) an
    // empty name or one with a character outside 32 … 122: such a key could never be found.
    bool Insert(std::string_view name, Item item);

    // The item under [name]; empty when absent, when [name] is empty or has a character
    // outside 32 … 122.
    Item Find(std::string_view name) const;

    // The reference stored under [name], or null (also for an item of another tag). Inline:
    // every name of every expression is looked up with it.
    void* FindReference(std::string_view name) const {
        if (name.empty()) return nullptr;
        const Node* node = m_root;
        for (std::size_t i = 0;; ++i) {
            if (!IsKeyChar(name[i])) return nullptr;
            const Cell& cell = node->cells[static_cast<unsigned char>(name[i]) - FirstCode];
            if (i + 1 == name.size()) return cell.item.tag == ItemTag::Reference ? cell.item.ref : nullptr;
            node = cell.child;
            if (!node) return nullptr;
        }
    }

    // Empties the cell of [name] and returns what it held. Nodes stay until Clear.
    Item Remove(std::string_view name);

    // Calls [callback] with every item whose payload is non-zero, depth first, cells from
    // "z" down to space. The callback may remove the item it was given, but not insert.
    void ForEach(const std::function<void(Item)>& callback) const;

    // Empties every cell and releases every node but the root.
    void Clear();

private:
    struct Node;
    struct Cell {
        Node* child = nullptr;
        Item item;
    };
    struct Node {
        std::array<Cell, CellCount> cells{};
        Node* parent = nullptr;
    };

    static bool IsKeyChar(char c) {
        auto code = static_cast<unsigned char>(c);
        return code >= FirstCode && code <= LastCode;
    }
    const Cell* FindCell(std::string_view name) const;

    Node* m_root;
    std::vector<std::unique_ptr<Node>> m_nodes;  // every node, the root first
};

}  // namespace qv
