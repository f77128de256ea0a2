/*
 * Builds the frame's draw list and hands it to a replaceable back end. gather() rebuilds the list
 * and the main camera's view together, and both stay until the next gather, so a screenshot can
 * reuse them without a new frame. afterLateFrame() gathers first, then times the present alone.
 */
#include "engine/render/render_system.h"

#include <chrono>

#include "engine/render/drawable.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/physics_debug_view.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_store.h"

namespace eng {

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem& RenderSystem::ensure() {
    return runtime().ensureSystem<RenderSystem>();
}

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    // Null puts the do-nothing back end in place, so backend_ always has something for backend()
    // to dereference.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

int RenderSystem::addProvider(std::function<void(DrawList&)> provider) {
    providers_.emplace_back(nextProvider_, std::move(provider));
    return nextProvider_++;
}

void RenderSystem::removeProvider(int id) {
    std::erase_if(providers_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::gather() {
    list_.clear();
    std::vector<WorldRect> views;
    // With no active camera this stays empty: every sprite is then marked invisible, while
    // drawables and providers still add their items.
    for (OrthoCamera* c : OrthoCamera::active()) views.push_back(c->view().bounds());
    if (OrthoCamera* main = OrthoCamera::main()) {
        view_ = main->view();
    } else {
        view_ = CameraView{};
        view_.screenWidth = Screen::width();
        view_.screenHeight = Screen::height();
    }

    DrawItem item;
    WorldRect bounds;
    for (Sprite* s : Sprite::all()) {
        bool visible = false;
        if (s->isActiveAndEnabled() && s->object().inScene()) {
            Vec2 offset = drawOffset ? drawOffset(s->object()) : Vec2{};
            if (s->makeItem(item, bounds, offset)) {
                for (const WorldRect& v : views)
                    if (v.overlaps(bounds)) {
                        visible = true;
                        break;
                    }
                if (visible) list_.add(item);
            }
        }
        // Reached by inactive sprites too, so one that was just disabled does not keep last
        // frame's visibility.
        s->setVisible(visible);
    }

    // A drawable may create or destroy others while drawing: walk a copy.
    std::vector<Drawable*> drawables = Drawable::registry();
    for (Drawable* d : drawables) {
        auto* c = dynamic_cast<Component*>(d);
        // A drawable that is not a component has no active state or scene to check, so it draws
        // every time.
        if (c && (!c->isActiveAndEnabled() || !c->object().inScene())) continue;
        d->draw(list_);
    }
    for (auto& [id, p] : providers_) p(list_);
    PhysicsDebugView::draw(list_);
}

void RenderSystem::sceneUnloading() {
    TextureStore::get().dropDecoded();
}

void RenderSystem::afterLateFrame() {
    gather();
    const auto start = std::chrono::steady_clock::now();
    backend_->present(list_, view_);
    presentSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace eng
