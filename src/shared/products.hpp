// The fixed catalogue of goods: name, storehouse space and sale price of one
// unit per product id. Ids 1 to 7 are real goods; any other id gets the
// default row ("NotDefined", space 1, price 10).
#pragma once

#include <string>

namespace game {

// Space and price of one unit, as floats; consumers that need whole numbers
// truncate toward zero.
struct ProductInformation {
    float space = 0;
    float price = 0;
};

class Products {
public:
    static constexpr int kEgg = 1;
    static constexpr int kBread = 2;
    static constexpr int kCake = 3;
    static constexpr int kMeat = 4;
    static constexpr int kMilk = 5;
    static constexpr int kBear = 6;
    static constexpr int kBurger = 7;

    // True for the ids the catalogue has a row for (1 to 7).
    static bool isDefined(int pId);
    static std::string getProductName(int pId);
    static ProductInformation getProductInformation(int pId);
};

}  // namespace game
