/*
 * Runs the game frame by frame and keeps the lists of components that each frame walks. step()
 * fixes the order of a frame: focus and outside services, starts, taps, physics, updates,
 * routines, removals, sound, drawing, and last a requested scene change. Destroying only marks an
 * object; removePending() later calls the hooks, takes its components off the raw pointer lists
 * and only then removes it from the scene. Hooks may add components or mark objects at nearly any
 * point, so walks that call hooks go over a copy, a fixed count or an index.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <unordered_set>

#include "engine/audio_backend.hpp"
#include "engine/audio_source.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/no_outside_services.hpp"
#include "engine/safe_call.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/store_service.hpp"
#include "engine/text_label.hpp"

namespace engine {

namespace {
// A wait that lands a rounding error short of zero still ends on its frame.
constexpr float kWaitEpsilon = 1e-5f;

// Marks the whole subtree, since a child can't outlive its parent. Nothing is removed here: the
// caller must also set destructionsDue_, or removePending() won't look for the marked objects.
void markTree(GameObject& object) {
    object.markDestroyPending();
    for (Transform* child : object.transform().children()) markTree(child->gameObject());
}

// The built-in components leave start() and update() alone: the walks over
// the components each frame skip them (most of a field's components are these).
template <class T>
constexpr bool keepsBaseHooks = std::is_same_v<decltype(&T::update), void (Component::*)()>&&
    std::is_same_v<decltype(&T::start), void (Component::*)()>;
// A built-in component that gains its own start() or update() fails to compile here, instead of
// being silently left out of the frame. The types listed must match those in startsOrUpdates().
static_assert(keepsBaseHooks<SpriteRenderer> && keepsBaseHooks<TextLabel> &&
              keepsBaseHooks<BoxCollider> && keepsBaseHooks<AudioSource> && keepsBaseHooks<Camera>);

// Decides in registerComponent() whether a component joins updaters_ and unstarted_. Any type not
// named here is taken to have hooks, so a forgotten type costs time but loses no call.
bool startsOrUpdates(const Component& c) {
    return !(dynamic_cast<const SpriteRenderer*>(&c) || dynamic_cast<const TextLabel*>(&c) ||
             dynamic_cast<const BoxCollider*>(&c) || dynamic_cast<const AudioSource*>(&c) ||
             dynamic_cast<const Camera*>(&c));
}

GameObject& rootOf(GameObject& object) {
    Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}
}  // namespace

// A suspended routine and what is needed to resume it or report its failure. Slots are held by
// pointer, so one stays in place when a routine it is stepping starts another and routines_ grows.
struct Engine::RoutineSlot {
    // What every frame reads first: whether the owner still stands and what
    // the routine waits for, copied from its frame whenever it suspends, so
    // that a waiting routine is counted down without visiting its frame.
    ObjectRef owner;
    std::uint64_t frame = 0;  // started in this frame: not stepped again in it
    Routine::Wait wait = Routine::Wait::None;
    float remaining = 0;
    Routine routine;
    std::string type;

    // Must follow every resume that leaves the routine suspended; otherwise runRoutines() would
    // count down the wait before this one.
    void suspended() {
        wait = routine.promise().wait;
        remaining = routine.promise().remaining;
    }

    static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::poolFree(block, size);
    }
};

// A video ad, ad network or sharing service that was not supplied is replaced by an owned one that
// does nothing, so the later code calls all three without a null check. The store gets no such
// replacement and is checked where it is used.
Engine::Engine(const ComponentRegistry& registry, EngineServices services, EngineConfig config)
    : registry_(registry),
      services_(services),
      config_(std::move(config)),
      strings_(config_.assetDir, log_),
      random_(config_.seed),
      scenes_(*this),
      physics_(*this),
      audio_(services_.audio),
      loader_(*this),
      visibleDesign_{config_.designWidth, config_.designHeight} {
    videoAds_ = services_.videoAds;
    if (!videoAds_) {
        ownVideoAds_ = std::make_unique<NoVideoAds>();
        videoAds_ = ownVideoAds_.get();
    }
    adNetwork_ = services_.adNetwork;
    if (!adNetwork_) {
        ownAdNetwork_ = std::make_unique<NoAdNetwork>();
        adNetwork_ = ownAdNetwork_.get();
    }
    sharing_ = services_.sharing;
    if (!sharing_) {
        ownSharing_ = std::make_unique<NoSharing>(log_);
        sharing_ = ownSharing_.get();
    }
    for (OutsideService* service :
         {static_cast<OutsideService*>(videoAds_), static_cast<OutsideService*>(adNetwork_),
          static_cast<OutsideService*>(sharing_)})
        service->useStrings(strings_);
}

// Routines go first, because destroying a suspended one runs the destructors of its locals while
// the components they may refer to still exist. The raw pointer lists are emptied before the scene
// that owns the components.
Engine::~Engine() {
    routines_.clear();
    ordered_.clear();
    updaters_.clear();
    scene_.clear();
}

// Keeps the whole design area visible and widens one axis to fill the screen. With a 1280 x 720
// design and limits that admit both shapes, a 2:1 screen shows 1440 x 720 and a 4:3 one 1280 x
// 960. A zero or negative size falls back to the design size.
void Engine::setScreenSize(float width, float height) {
    visibleDesign_ = {config_.designWidth, config_.designHeight};
    if (width <= 0 || height <= 0) return;
    const float aspect = std::clamp(width / height, kNarrowestScreen, kWidestScreen);
    const float design = config_.designWidth / config_.designHeight;
    if (aspect > design) {
        visibleDesign_.x = config_.designHeight * aspect;
    } else {
        visibleDesign_.y = config_.designWidth / aspect;
    }
}

// Returns false and touches nothing else when the string table refuses the code. Labels are
// refreshed before the hooks, so text that a component writes in onLanguageChanged() is not
// overwritten.
bool Engine::setLanguage(const std::string& code) {
    if (!strings_.setLanguage(code)) return false;
    for (Component* c : drawables_) {
        if (auto* label = dynamic_cast<TextLabel*>(c)) label->refreshText();
    }
    // A copy: a component may create or destroy objects while it answers.
    const std::vector<Component*> live = ordered_;
    for (Component* c : live) {
        if (!c->gameObject().isDestroyed())
            safeCall(*c, "onLanguageChanged", [c] { c->onLanguageChanged(); });
    }
    return true;
}

// A missing file is no error and leaves the build list as it was. The names are gathered and
// checked first, so a list with a wrong entry throws without being partly applied.
void Engine::loadBuildList() {
    std::filesystem::path path = std::filesystem::path(config_.assetDir) / "scenes" / "build.json";
    std::ifstream in(path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    Value list = SceneLoader::parse(path.string(), text.str());
    if (!list.isArray())
        throw SceneError(path.string(), "", "", "expected an array of scene names");
    std::vector<std::string> names;
    for (const auto& v : list.asArray()) {
        if (!v.isString()) {
            throw SceneError(path.string(), "", "", "expected an array of scene names");
        }
        names.push_back(v.asString());
    }
    scenes_.setBuildList(std::move(names));
}

// Replaces the scene at once, where a request through scenes_ waits for the end of step(). The
// name is checked first, so an unknown one throws with the current scene still whole.
void Engine::loadSceneNow(const std::string& name) {
    if (!loader_.hasScene(name)) {
        throw SceneError("scenes/" + name + ".json", "", "", "no scene of that name");
    }
    replaceScene(name);
}

// Starts come before updates, so a component ready at the top of the frame gets both in it.
// Removals come before drawing, so an object destroyed during updates or routines is not in that
// frame's picture.
void Engine::step(float unscaledDt) {
    time_.advance(unscaledDt);
    log_.setFrame(time_.frameCount());
    reportFocus();
    runOutsideServices();
    if (services_.store) services_.store->deliver();
    runStarts();
    frameTaps_.resolve(input_, physics_, time_.frameCount());
    physics_.step();
    runUpdates();
    runRoutines();
    runDestructions();
    services_.audio.update(time_.unscaledDeltaTime());
    if (config_.render) {
        // A renderer that doesn't draw every frame only has the frame noted as held;
        // drawHeldFrame() builds it if a scene change or a screenshot needs it.
        if (services_.renderer.drawsEveryFrame()) {
            services_.renderer.render(buildDrawList());
        } else {
            frameHeld_ = true;
        }
    }
    // The switch comes last, when no walk over the components is under way. An unknown name is
    // logged and the current scene goes on.
    if (auto pending = scenes_.takePending()) {
        // What was on screen when the old scene went stays the last frame.
        drawHeldFrame();
        if (loader_.hasScene(*pending)) {
            replaceScene(*pending);
        } else {
            log_.error("Scene \"" + *pending + "\" couldn't be loaded: no such scene file");
        }
    }
}

GameObject& Engine::createObject(std::string name) {
    return scene_.add(std::make_unique<GameObject>(*this, nextObjectId(), std::move(name)));
}

GameObject& Engine::instantiate(const TemplateRef& tmpl, Vec3 position, Vec3 rotation) {
    if (!loader_.hasTemplate(tmpl.name)) {
        // A template left unset in a scene is the designer's slip, not a reason to stop
        // the game: hand back a stand-in that goes at the end of the frame.
        log_.error("No template named \"" + printable(tmpl.name) + "\" to copy");
        GameObject& standIn = createObject("Missing template " + tmpl.name);
        standIn.transform().setLocalPosition(position);
        standIn.transform().setLocalRotation(rotation);
        markTree(standIn);
        destructionsDue_ = true;
        return standIn;
    }
    try {
        return loader_.instantiate(tmpl.name, position, rotation);
    } catch (const ObjectLimitError& e) {
        // Copies made while the game runs count against the same limit as a
        // load: a template that multiplies must not fill the memory, and the
        // game goes on without the copy.
        log_.error(e.what());
        GameObject& standIn = createObject("Refused copy of " + tmpl.name);
        markTree(standIn);
        destructionsDue_ = true;
        return standIn;
    }
}

// With no delay the object is marked now but stays in memory until the removal pass, so references
// to it hold for the rest of the hooks. A delayed request keeps a reference that can tell when the
// object has gone earlier by another way.
void Engine::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // The frame number keeps the current frame's time from being counted. A delay of 0.5 asked
        // for in frame 10, at 0.1 seconds a frame, is counted from frame 11 and ends in frame 15.
        delayed_.push_back({object.ref(), delay, time_.frameCount()});
    } else {
        markTree(object);
        destructionsDue_ = true;
    }
}

// The root carries the flag because replaceScene() asks each object's root, so the whole tree
// survives, not just this object.
void Engine::dontDestroyOnLoad(GameObject& object) {
    rootOf(object).setSurvivesLoad(true);
}

// A routine that finishes or fails in its first step never gets a slot. Otherwise the slot records
// the current frame, so that the routine pass later in the same frame doesn't step it a second
// time.
void Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.resume()) {
        if (auto error = routine.error())
            routineFailed(owner.typeName(), owner.gameObject().name(), error);
        return;
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->owner = owner.gameObject().ref();
    slot->type = owner.typeName();
    slot->routine = std::move(routine);
    slot->suspended();
    slot->frame = time_.frameCount();
    routines_.push_back(std::move(slot));
}

// Rethrows the stored error to learn its type. Ordinary errors end just the one routine, with a
// log line; a SceneError leaves through the caller.
void Engine::routineFailed(const std::string& type, const std::string& objectName,
                           const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SceneError&) {
        // Bad scene data stops the run wherever it is found, as in a hook.
        throw;
    } catch (const std::exception& e) {
        log_.error("Routine of " + type + " on \"" + objectName + "\" failed: " + e.what());
    } catch (...) {
        log_.error("Routine of " + type + " on \"" + objectName + "\" failed");
    }
}

// Only records the state. reportFocus() compares it once a frame, so focus lost and regained
// between two frames reaches no component.
void Engine::setApplicationFocus(bool focused) {
    focused_ = focused;
}

void Engine::reportFocus() {
    if (focused_ == focusReported_) return;
    focusReported_ = focused_;
    // One value for the whole walk, even if a hook changes focused_ on the way.
    const bool focused = focused_;
    const std::vector<Component*> snapshot = ordered_;
    for (Component* c : snapshot) {
        if (c->gameObject().isDestroyed()) continue;
        safeCall(*c, "onApplicationFocus", [c, focused] { c->onApplicationFocus(focused); });
    }
}

// One service's failure is logged and the others still get their frame. The order is the reverse
// of the drawing order at the end of buildDrawList(), so the two must change together.
void Engine::runOutsideServices() {
    // The one drawn in front looks at the pointer first.
    const float dt = time_.unscaledDeltaTime();
    // The visible area in design coordinates, centred on the design screen: 1440 x 720 visible
    // over 1280 x 720 starts at x = -80, y = 0.
    const ScreenArea area{(config_.designWidth - visibleDesign_.x) / 2,
                          (config_.designHeight - visibleDesign_.y) / 2, visibleDesign_.x,
                          visibleDesign_.y};
    bool othersSounding = false;
    for (OutsideService* service :
         {static_cast<OutsideService*>(videoAds_), static_cast<OutsideService*>(sharing_),
          static_cast<OutsideService*>(adNetwork_)}) {
        try {
            service->setScreenArea(area);
            service->beginFrame(dt, input_);
            othersSounding = othersSounding || service->playsSound();
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& e) {
            log_.error(std::string("an outside service failed: ") + e.what());
        }
    }
    services_.audio.setMusicDucked(othersSounding);
}

// Needs the type name and sequence to be set already, since both decide the component's place. A
// type missing from the registry gets order 0. Inserting at the upper bound keeps the lists sorted
// without a full sort: lower execution order first, then lower sequence.
void Engine::registerComponent(Component& component) {
    const ComponentType* type = registry_.find(component.typeName());
    component.setExecutionOrder(type ? type->executionOrder : 0);
    auto before = [](const Component* a, const Component* b) {
        if (a->executionOrder() != b->executionOrder())
            return a->executionOrder() < b->executionOrder();
        return a->sequence() < b->sequence();
    };
    ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), &component, before),
                    &component);
    if (startsOrUpdates(component)) {
        updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), &component, before),
                         &component);
        unstarted_.insert(
            std::upper_bound(unstarted_.begin(), unstarted_.end(), &component, before), &component);
    }
    physics_.add(component);
    if (dynamic_cast<SpriteRenderer*>(&component) || dynamic_cast<TextLabel*>(&component)) {
        // Left unsorted, because depth can change each frame; buildDrawList() sorts what it draws.
        drawables_.push_back(&component);
    }
}

// Every list of raw component pointers must drop the objects before scene_.remove() lets go of
// them. A new list of components needs a line here too.
void Engine::discard(const std::vector<GameObject*>& objects) {
    std::unordered_set<GameObject*> gone(objects.begin(), objects.end());
    auto isGone = [&gone](const Component* c) { return gone.count(&c->gameObject()) > 0; };
    std::erase_if(ordered_, isGone);
    std::erase_if(updaters_, isGone);
    std::erase_if(unstarted_, isGone);
    std::erase_if(drawables_, isGone);
    physics_.forget(gone);
    for (GameObject* o : objects) o->transform().setParent(nullptr);
    // Their routines go in the next routine pass, which finds the owner gone.
    scene_.remove(gone);
}

// A component that is disabled or inactive stays in unstarted_ and is tried again each frame. One
// added by a start() called here is not in the copy and waits for the next frame.
void Engine::runStarts() {
    if (unstarted_.empty()) return;
    const std::vector<Component*> snapshot = unstarted_;
    for (Component* c : snapshot) {
        GameObject& o = c->gameObject();
        if (c->started() || !c->enabled() || o.isDestroyed() || !o.activeInHierarchy()) continue;
        // Marked before the call, so a start() that throws is not run again.
        c->markStarted();
        safeCall(*c, "start", [c] { c->start(); });
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started(); });
}

// A component created during this pass has not started, so its first update() comes after the next
// frame's runStarts().
void Engine::runUpdates() {
    // A copy: updates may add components. Its memory is kept from frame to frame.
    std::vector<Component*> snapshot = std::move(updating_);
    snapshot.assign(updaters_.begin(), updaters_.end());
    for (Component* c : snapshot) {
        GameObject& o = c->gameObject();
        if (!c->started() || !c->enabled() || o.isDestroyed() || !o.activeInHierarchy()) continue;
        safeCall(*c, "update", [c] { c->update(); });
    }
    updating_ = std::move(snapshot);
}

void Engine::runRoutines() {
    // The count is taken once: routines started by a resumed routine are appended beyond it and
    // have already run their first step.
    const std::size_t count = routines_.size();
    const std::uint64_t frame = time_.frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* slot = routines_[i].get();
        if (!slot) continue;  // ended by an error that stopped an earlier frame
        if (slot->owner.goneOrGoing()) {
            routines_[i].reset();
            continue;
        }
        if (slot->frame == frame) continue;
        // Just a wait in seconds is counted down, in scaled time; any other wait resumes on the
        // next pass. A wait of 0.1 at 0.05 a frame resumes on the second frame, and the epsilon
        // absorbs a tiny remainder that would cost a third.
        if (slot->wait == Routine::Wait::Seconds) {
            slot->remaining -= time_.deltaTime();
            if (slot->remaining > kWaitEpsilon) continue;
        }
        if (slot->routine.resume()) {
            slot->suspended();
            continue;
        }
        const std::exception_ptr error = slot->routine.error();
        // The names are copied and the slot emptied before the error is reported, because
        // routineFailed() may throw. The emptied slot is then skipped and erased by a later pass.
        const std::string type = slot->type, name = slot->owner->name();
        routines_[i].reset();
        if (error) routineFailed(type, name, error);
    }
    std::erase_if(routines_, [](const auto& slot) { return !slot; });
}

// Counts down in scaled time and marks what has run out, then removes it together with everything
// marked earlier in the frame. No hook runs inside the loop, so delayed_ can't change under it.
void Engine::runDestructions() {
    const std::uint64_t frame = time_.frameCount();
    for (auto& d : delayed_) {
        GameObject* o = d.object.get();
        if (!o || d.frame == frame) continue;
        d.remaining -= time_.deltaTime();
        if (d.remaining <= kWaitEpsilon) {
            markTree(*o);
            destructionsDue_ = true;
            // Clearing the reference lets the erase below drop this entry along with those whose
            // object is already gone.
            d.object = ObjectRef();
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    removePending();
}

// Works in rounds, because an onDestroy() may destroy further objects and set the flag again;
// those go in the next round. Clearing the flag before looking keeps such a request from being
// lost.
void Engine::removePending() {
    // Nothing marked since the last pass: no object to look for.
    while (destructionsDue_) {
        destructionsDue_ = false;
        std::vector<GameObject*> dying;
        for (const auto& o : scene_.objects()) {
            if (o->isDestroyed()) dying.push_back(o.get());
        }
        if (dying.empty()) return;
        // A child re-parented under a dying object goes with it.
        for (GameObject* o : dying) markTree(*o);
        // Collected again, since marking the trees may have added children that the first search
        // had passed over.
        dying.clear();
        for (const auto& o : scene_.objects()) {
            if (o->isDestroyed()) dying.push_back(o.get());
        }
        std::vector<ObjectRef> refs;
        for (GameObject* o : dying) refs.push_back(o->ref());
        for (const ObjectRef& ref : refs) {
            // Index loop: onDestroy may add components elsewhere, never here.
            const auto& components = ref->components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component& c = *components[i];
                safeCall(c, "onDestroy", [&c] { c.onDestroy(); });
            }
        }
        // Objects are discarded only after all hooks of the round have run, so an onDestroy() can
        // still reach other objects dying with it.
        discard(dying);
    }
}

// The old scene is fully removed before the new one loads, and only objects whose root survives
// are carried over. The order of the steps between matters, as each prepares something the new
// objects may use when they wake.
void Engine::replaceScene(const std::string& name) {
    for (const auto& o : scene_.objects()) {
        if (!rootOf(*o).survivesLoad()) o->markDestroyPending();
    }
    destructionsDue_ = true;
    removePending();
    // Drops delays for objects that went with the old scene; those for surviving objects keep
    // running.
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    // After the old scene's onDestroy hooks, which may still read its state.
    scene_.dropStates();
    // Before the scene's objects wake, which may already draw from it.
    random_.seed(Random::sceneSeed(config_.seed, name));
    // The new scene's clock starts before its objects wake: a time noted in
    // awake belongs to it, not to the scene before.
    time_.markLevelLoaded();
    loader_.loadScene(name);
    if (config_.render) prepareTextures();
    scenes_.setActiveName(name);
    // Surviving components from earlier scenes are in this list too and hear of the new scene like
    // its own.
    const std::vector<Component*> snapshot = ordered_;
    for (Component* c : snapshot) {
        if (c->gameObject().isDestroyed()) continue;
        safeCall(*c, "onSceneLoaded", [c] { c->onSceneLoaded(); });
    }
}

// Passes each texture name once, in the order the drawables were registered. Disabled and
// invisible sprites count as well, so their textures are also prepared before they are first
// shown.
void Engine::prepareTextures() {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Component* c : drawables_) {
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            const std::string& name = sprite->material.texture;
            if (!name.empty() && seen.insert(name).second) names.push_back(name);
        }
    }
    services_.renderer.prepareTextures(names);
}

// Builds the list from the present state of the objects, so it must run before the scene is
// replaced. Clearing the flag means a held frame is drawn at most once.
void Engine::drawHeldFrame() {
    if (!frameHeld_) return;
    frameHeld_ = false;
    services_.renderer.render(buildDrawList());
}

// Draws a held frame first, so that the picture shows the latest step and not the last frame that
// happened to be drawn.
bool Engine::saveScreenshot(const std::string& path) {
    drawHeldFrame();
    return services_.renderer.screenshot(path);
}

// Turns the enabled, active and visible drawables into screen-space items from back to front, then
// lets the outside services draw on top. Without a camera the background is opaque black.
DrawList Engine::buildDrawList() const {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    const Camera* camera = physics_.mainCamera();
    if (camera) list.clear = camera->background;
    const float pixelsPerUnit = physics_.pixelsPerUnit();
    // The same mapping as Physics::worldToScreen, with the camera looked up once.
    const Vec3 origin = physics_.worldToScreen({0, 0, 0});
    // Scaling from one projected origin is enough for an orthographic camera. With the origin at
    // (640, 360) and 72 pixels per unit, world (2, 1) lands at (784, 432).
    auto project = [&origin, pixelsPerUnit](Vec3 w) {
        return Vec2{origin.x + w.x * pixelsPerUnit, origin.y + w.y * pixelsPerUnit};
    };

    struct Item {
        float z;
        std::uint64_t sequence;
        std::variant<SpriteDraw, TextDraw> draw;
    };
    std::vector<Item> items;
    items.reserve(drawables_.size());
    for (const Component* c : drawables_) {
        const GameObject& o = c->gameObject();
        if (!c->enabled() || !o.activeInHierarchy()) continue;
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            if (!sprite->visible) continue;
            const Mat4& world = o.transform().localToWorld();
            SpriteDraw draw;
            draw.texture = sprite->material.texture;
            // Corners of a one-unit square centred on the object; the world matrix gives them
            // size, rotation and place.
            const Vec3 unit[4] = {
                {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
            for (int i = 0; i < 4; ++i) {
                draw.corners[static_cast<std::size_t>(i)] = project(world.transformPoint(unit[i]));
            }
            // The offset is the lower end of the texture range and the scale its length: offset
            // 0.25 with scale 0.5 spans 0.25 to 0.75.
            draw.uvMin = sprite->material.textureOffset;
            draw.uvMax = sprite->material.textureOffset + sprite->material.textureScale;
            draw.tint = sprite->material.color;
            items.push_back({world.translation().z, c->sequence(), std::move(draw)});
        } else if (auto* label = dynamic_cast<const TextLabel*>(c)) {
            if (!label->visible) continue;
            const Vec3 position = o.transform().position();
            TextDraw draw;
            draw.text = label->text;
            draw.font = label->font;
            // A negative scale must not give a negative height, hence the absolute value. Font
            // size 0.5 at scale 2 and 72 pixels per unit gives 72 pixels.
            draw.pixelHeight =
                label->fontSize * std::fabs(o.transform().lossyScale().y) * pixelsPerUnit;
            draw.anchor = project(position);
            draw.align = static_cast<int>(label->alignment);
            draw.color = label->color;
            draw.outline = label->outline;
            items.push_back({position.z, c->sequence(), std::move(draw)});
        }
    }
    // The camera looks along +z, so a larger z is farther away and goes first, to be painted over:
    // z 3 comes before z 1. Equal depths follow creation order, which keeps the result the same
    // from frame to frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    list.items.reserve(items.size());
    for (auto& item : items) list.items.push_back(std::move(item.draw));
    // Added after the sort, so these lie above the whole scene whatever its depths, with the video
    // ads on top.
    adNetwork_->drawOver(list);
    sharing_->drawOver(list);
    videoAds_->drawOver(list);
    return list;
}

}  // namespace engine
