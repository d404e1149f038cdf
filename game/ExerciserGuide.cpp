#include "ExerciserGuide.h"

rt::MonkeyGuide exerciserGuide(std::shared_ptr<cls::ScreenManager> screens) {
    std::weak_ptr<cls::ScreenManager> weak = screens;
    auto shown = [weak] {
        std::vector<rt::ShownScope> out;
        auto manager = weak.lock();
        if (!manager || !manager->stage()) return out;
        for (int i = manager->numChildren() - 1; i >= 0; --i) {
            auto child = manager->getChildAt(i);
            // A child sees what is drawn: a screen or dialog still without art hides nothing and
            // offers nothing, so it is not counted as shown.
            auto* content = child->asContainer();
            if (!child->visible() || !content || content->numChildren() == 0) continue;
            if (auto name = manager->classNameOf(*child); !name.empty())
                out.push_back({name, child, manager->isDialog(*child)});
        }
        return out;
    };
    return {.shown = shown,
            .homeScreen = "TitleScreen",
            .homeButtons = {"home_btn", "back_btn", "no", "ok_btn", "close_btn", "closeBtn", "close"}};
}
