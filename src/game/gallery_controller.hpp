// The art review scene's pager: shows one page root at a time and turns to the
// next on the N key or a tap on the "NextPage" button, wrapping after the last.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"

namespace game {

class GalleryController final : public engine::Component {
public:
    static void describe(engine::Fields<GalleryController>& f) {
        f.field("pages", &GalleryController::pages)
            .field("buttonName", &GalleryController::buttonName)
            .field("pageLabel", &GalleryController::pageLabel)
            .field("page", &GalleryController::page);
    }

    std::vector<engine::ObjectRef> pages;
    std::string buttonName = "NextPage";
    // Shows "<page name>  (i / n)"; optional.
    engine::ComponentRef<engine::TextLabel> pageLabel;
    int page = 0;

    void start() override;
    void update() override;

    void showPage(int index);
    void nextPage() { showPage(page + 1); }

private:
    bool buttonTapped() const;
};

}  // namespace game
