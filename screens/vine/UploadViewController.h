#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

namespace ui {
class Button;
class LabelledProgressBar;
} // namespace ui

// The upload panel: a progress bar fed by the Vine client's progress reports and a Cancel
// button that stops the post. Main thread only; the reports arrive from the posting thread
// through the main queue.
class UploadViewController : public ui::ViewController {
    Q_OBJECT
public:
    static std::shared_ptr<UploadViewController> create();

    ui::LabelledProgressBar *procview = nullptr;
    ui::Button *btn1 = nullptr;

    void oncancel();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    UploadViewController() = default;
};
