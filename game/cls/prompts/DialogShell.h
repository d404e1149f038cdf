#pragma once
// What every dialog shares, written once: its callbacks (the remove callback last, and for the
// privacy notices and the policy page the dialog it opens before it), its lifecycle lines, its art
// table, its wiring through the connection bag and its closing. What a dialog does differently
// (which buttons it wires, what a tap does, which flags it sets) stays in the dialog.
//
// A dialog is a class on Dialog<Self>:
//
// clang-format off
//     class RatePrompt : public Dialog<RatePrompt> {
//       public:
//         static constexpr DialogSetup kSetup{.className = "RatePrompt", .logsRemove = true};
//         using Dialog::Dialog; // RatePrompt(removeParent)
//         static const utils::ArtTable<RatePrompt>& art(); // {&RatePrompt::yes_, "yes"}, ...
//
//       protected:
//         void open() override;    // flags; listenButtons({yes_, no_, never_})
//         void onButton(std::string_view name, rt::Event& e) override; // "yes": close(), then the link
//         void closing() override; // the flag back to false
//     };
// clang-format on
//
// A dialog with an art table is dressed in the library symbol of its class by the screen manager,
// its table is bound before open() and the library check (tests/game/front/FrontLibrary_test.cpp)
// walks it; one without (still bare) shows nothing.
//
// Start (inside the add): "[TRACE]: Init <class>" unless the setup says otherwise, the art
// bound, open(). Close, once, in this order: "[TRACE]: Remove  <class>" where the setup asks for
// it, closing(), then the remove callback, which takes it off the screen manager: taken off, every
// tween and delayed call the dialog owns stops and every listener it wired comes off (Placeholder).
// A tap in the same dispatch as the close, a second close and a delayed close that was pending do
// nothing.
#include "cls/Placeholder.h"
#include "cls/utils/ArtTable.h"
#include "cls/utils/AssetLibrary.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace cls::prompts {

struct DialogSetup {
    std::string_view className;
    // The lifecycle lines it writes: " Init " as it starts, " Remove  " as it closes.
    bool logsInit = true;
    bool logsRemove = false;
    // Constructed with the dialog it opens (addPolicy, addPrivacyPrompt) before its remove callback.
    bool opensOther = false;
};

class DialogShell : public Placeholder {
  public:
    DialogShell(const DialogSetup& setup, Callback openOther, Callback removeParent);

    bool isClosed() const { return closed_; }

  protected:
    void start() override;
    // The dialog's own start, after its art is bound.
    virtual void open() {}
    // One handler for the buttons of listenButtons, told apart by instance name.
    virtual void onButton(std::string_view /*name*/, rt::Event& /*event*/) {}
    // The dialog's own part of closing, after the Remove line and before the unwiring.
    virtual void closing() {}
    // Binds the dialog's art table; Dialog<Self> does it for a dialog that has one.
    virtual void bindDialogArt() {}

    // Clicks on each of them go to onButton; missing ones are skipped.
    void listenButtons(std::initializer_list<rt::DisplayObjectPtr> buttons);
    void close();
    // The dialog it opens (empty for those that open none); call it after close().
    void openOther() const;

  private:
    bool logsRemove_;
    Callback openOther_;
    Callback removeParent_;
    bool closed_ = false;
};

template <class Self> class Dialog : public DialogShell {
  public:
    // Templates, so that the constraint is read when a dialog is made, not while Self is still
    // being declared (some compilers look at it then and find Self incomplete).
    template <class S = Self>
    explicit Dialog(Callback removeParent) requires(!S::kSetup.opensOther)
        : DialogShell(Self::kSetup, {}, std::move(removeParent)) {}
    template <class S = Self>
    Dialog(Callback openOther, Callback removeParent) requires(S::kSetup.opensOther)
        : DialogShell(Self::kSetup, std::move(openOther), std::move(removeParent)) {}

    // Whether it has art of its own, and so is dressed in its symbol.
    static constexpr bool wearsArt() {
        return requires { Self::art(); };
    }
    static std::vector<utils::ArtPath> artPaths() {
        if constexpr (requires { Self::art(); })
            return Self::art().paths();
        else
            return {};
    }

  protected:
    void bindDialogArt() override {
        if constexpr (requires { Self::art(); }) Self::art().bind(static_cast<Self&>(*this));
    }
};

// A dialog made as both dialog managers make them: in the symbol of its class once it has art of
// its own.
template <class T, class... Callbacks> std::shared_ptr<T> makeDialog(Callbacks... callbacks) {
    auto dialog = rt::make<T>(std::move(callbacks)...);
    if constexpr (T::wearsArt()) utils::AssetLibrary::get().applySymbol(*dialog, dialog->className());
    return dialog;
}

} // namespace cls::prompts
