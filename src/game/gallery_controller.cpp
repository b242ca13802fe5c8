#include "game/gallery_controller.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"

namespace game {

void GalleryController::start() {
    if (pages.empty()) {
        log().warning("GalleryController on \"" + gameObject().name() + "\" has no pages");
        return;
    }
    showPage(page);
}

void GalleryController::update() {
    if (pages.empty()) return;
    if (input().keyDown(engine::Key::N) || buttonTapped()) nextPage();
}

void GalleryController::showPage(int index) {
    const int count = static_cast<int>(pages.size());
    if (count == 0) return;
    page = ((index % count) + count) % count;
    // Every page is set, so a root the designer left active in the file still hides.
    for (int i = 0; i < count; ++i) {
        if (pages[i]) pages[i]->setActive(i == page);
    }
    if (pageLabel && pages[page]) {
        pageLabel->text = pages[page]->name() + "  (" + std::to_string(page + 1) + " / " +
                          std::to_string(count) + ")";
    }
}

bool GalleryController::buttonTapped() const {
    // A lifted finger first, else a mouse release, as the other tappable things read it.
    engine::Vec2 point;
    const auto& touches = input().touches();
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Ended) {
        point = touches.front().position;
    } else if (input().mouseButtonUp(0)) {
        engine::Vec3 m = input().mousePosition();
        point = {m.x, m.y};
    } else {
        return false;
    }
    auto hit = physics().raycastFromCamera(point);
    return hit && hit->object->name() == buttonName;
}

}  // namespace game
