#include "shared/products.hpp"

#include <array>

namespace game {

namespace {

struct Row {
    const char* name;
    float space;
    float price;
};

// Index id - 1.
constexpr std::array<Row, 7> kRows{{
    {"EGG", 1, 15},
    {"BREAD", 2, 35},
    {"CAKE", 3, 60},
    {"MEAT", 4, 100},
    {"MILK", 1, 30},
    {"BEAR", 6, 60},
    {"BURGER", 2, 80},
}};

constexpr Row kDefaultRow{"NotDefined", 1, 10};

const Row& rowOf(int pId) {
    return Products::isDefined(pId) ? kRows[static_cast<std::size_t>(pId - 1)] : kDefaultRow;
}

}  // namespace

bool Products::isDefined(int pId) {
    return pId >= 1 && pId <= static_cast<int>(kRows.size());
}

std::string Products::getProductName(int pId) {
    return rowOf(pId).name;
}

ProductInformation Products::getProductInformation(int pId) {
    const Row& row = rowOf(pId);
    return {row.space, row.price};
}

}  // namespace game
