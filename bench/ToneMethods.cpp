/*
 * Registers benchmarks that turn a colour picture into black and white dots, each tone method
 * beside a Qt conversion to a mono image, and one that steps the level in the threshold dialog.
 * Registration only stores the lambdas; the work happens when the benchmarks run.
 */
#include "ToneMethods.h"

#include "BenchRegister.h"
#include "Documents.h"
#include "dotwright.h"

#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <QTimer>

#include <string>
#include <utility>

namespace {

void addMethod(const std::string& name, const QImage& colour, ToneMethod method,
               Qt::ImageConversionFlags qtDither) {
    const std::string prefix = "tone_method/" + name;
    // The picture is captured by reference, so it must outlive the registration until the
    // benchmarks have run.
    AddBenchmark(prefix + "/ours", [&colour, method](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(ToneDots(colour, method));
    });
    AddBenchmark(prefix + "/qt", [&colour, qtDither](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(colour.convertToFormat(QImage::Format_Mono, qtDither));
    });
}

// Moves the level of the threshold dialog once an iteration, and lets the converter paint.
void previewSteps(benchmark::State& state, const QString& jpegPath) {
    // The shared path names the photo while the converter is in use, and gets its old value back
    // below.
    const QString documentPath = std::exchange(VarGlobais::FilePath, jpegPath);
    frm_ConverteGRF converter(frm_Dotwright::Instance());
    converter.show();
    PaintPending();
    bool reached = false;
    // Queued before the action is triggered, because the steps have to run while the modal dialog
    // is open.
    QTimer::singleShot(0, &converter, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* level = dialog ? dialog->findChild<QSpinBox*>(QStringLiteral("spn_Level")) : nullptr;
        if (!level) return;
        reached = true;
        int next = 0;
        for (auto _ : state) {
            level->setValue(next);
            // 37 and 256 share no factor, so the levels 0, 37, 74 ... 222, 3 pass through all 256
            // before one repeats, and each setValue is a real change.
            next = (next + 37) % 256;
            PaintPending();
        }
        // Closes the dialog, so that the trigger call below can return.
        static_cast<QDialog*>(dialog)->reject();
    });
    converter.findChild<QAction*>(QStringLiteral("mnu_Threshold"))->trigger();
    VarGlobais::FilePath = documentPath;
    if (!reached) state.SkipWithError("the threshold dialog was not reached");
}

}  // namespace

void RegisterToneMethods(const QImage& colour, const QString& jpegPath) {
    addMethod("threshold", colour, ToneMethod::Threshold, Qt::MonoOnly | Qt::ThresholdDither);
    addMethod("floyd_steinberg", colour, ToneMethod::FloydSteinberg,
              Qt::MonoOnly | Qt::DiffuseDither);
    // Qt has a single error diffusion flag, so this method is set beside the same conversion as
    // Floyd-Steinberg.
    addMethod("atkinson", colour, ToneMethod::Atkinson, Qt::MonoOnly | Qt::DiffuseDither);
    addMethod("ordered", colour, ToneMethod::Ordered, Qt::MonoOnly | Qt::OrderedDither);
    AddBenchmark("threshold_preview_step/photo/ours", [jpegPath](benchmark::State& state) {
        previewSteps(state, jpegPath);
    });
    AddBenchmark("threshold_preview_step/photo/qt", [jpegPath](benchmark::State& state) {
        // Loaded outside the loop, so reading the file is not timed.
        const QImage picture(jpegPath);
        for (auto _ : state)
            benchmark::DoNotOptimize(
                picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
    });
}
