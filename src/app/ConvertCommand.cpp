/*
 * Turns the options of --convert into one function that makes a picture black and white, then has
 * WriteEachInput apply it to each picture and write the result. The options are read and checked
 * before WriteEachInput is called, so a wrong one is refused before any picture is converted. The
 * function comes from colourBand or toneMethod, and conversionOf chooses between them and adds the
 * inversion.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "app/BatchInputs.h"
#include "raster/ShownPicture.h"
#include "tones/ColourProcessing.h"
#include "tones/PictureToConvert.h"
#include "tones/ShownDots.h"
#include "tones/ToneMethods.h"

#include <QRegularExpression>

namespace {

// A whole number from lowest to highest, or none.
std::optional<int> numberWithin(const QString& text, int lowest, int highest) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // toInt alone would also accept a sign or leading blanks; asking for a digit first refuses
    // "+5" and " 5". Both limits are allowed: from 0 to 100, "100" passes and "101" gives none.
    if (!isNumber || text.isEmpty() || !text[0].isDigit() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// RRGGBB, red first as colours are written, packed as blue x 65536 + green x 256 + red.
qint32 packedColour(const QString& text) {
    // Once the pattern has matched, each pair below is valid hex, so the conversions need no check
    // of their own.
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(text).hasMatch())
        throw UsageError("--colour takes RRGGBB, six hex digits");
    const int red = text.mid(0, 2).toInt(nullptr, 16);
    const int green = text.mid(2, 2).toInt(nullptr, 16);
    const int blue = text.mid(4, 2).toInt(nullptr, 16);
    // FF8000 gives red 255, green 128 and blue 0, so 0 + 128 x 256 + 255 = 33023.
    return blue * 65536 + green * 256 + red;
}

// Needs --colour to be given, since its text is used unchecked; conversionOf sees to that.
BatchDocument::PictureConversion colourBand(const BatchArguments& arguments) {
    const qint32 picked = packedColour(*arguments.Text("--colour"));
    const std::optional<QString> toleranceText = arguments.Text("--tolerance");
    const std::optional<int> tolerance =
        toleranceText ? numberWithin(*toleranceText, 0, 100) : std::optional<int>(0);
    if (!tolerance) throw UsageError("--tolerance takes a whole number from 0 to 100");
    // Both values are captured by copy, because the function is called after this one has
    // returned. The tolerance is at most 100 here, so it fits the narrower type.
    return [picked, tolerance = qint16(*tolerance)](PictureToConvert& picture) {
        ConvertToBlackAndWhite(picture.Picture, picked, tolerance);
    };
}

BatchDocument::PictureConversion toneMethod(const QString& method) {
    static const QHash<QString, ToneMethod> dithers = {
        {QStringLiteral("floyd-steinberg"), ToneMethod::FloydSteinberg},
        {QStringLiteral("atkinson"), ToneMethod::Atkinson},
        {QStringLiteral("ordered"), ToneMethod::Ordered},
    };
    std::optional<int> level;
    // The prefix is 10 characters long, so "threshold:90" leaves "90". A level out of range, as in
    // "threshold:300", stays empty; it is no dither's name either, and so ends in the error below.
    if (method.startsWith(QStringLiteral("threshold:")))
        level = numberWithin(method.mid(10), 0, 255);
    if (!level && !dithers.contains(method))
        throw UsageError("--method takes threshold:L (L from 0 to 255), floyd-steinberg, "
                         "atkinson or ordered");
    // This asks whether a level is there, not whether it is other than zero, so "threshold:0" is a
    // threshold too.
    const ToneMethod tone = level ? ToneMethod::Threshold : dithers.value(method);
    // A dither has no level of its own, so 128 is passed along with it.
    return [tone, level = level.value_or(128)](PictureToConvert& picture) {
        ShowDots(picture.Picture, ToneDots(picture.Loaded, tone, level));
    };
}

BatchDocument::PictureConversion conversionOf(const BatchArguments& arguments) {
    const std::optional<QString> method = arguments.Text("--method");
    // The two sides are equal when both options are given and when neither is, so one test refuses
    // both cases.
    if (method.has_value() == arguments.Values.contains("--colour"))
        throw UsageError("give either --colour RRGGBB or --method METHOD");
    if (method && arguments.Values.contains("--tolerance"))
        throw UsageError("--tolerance goes with --colour");
    const BatchDocument::PictureConversion convert =
        method ? toneMethod(*method) : colourBand(arguments);
    if (!arguments.Flags.contains("--invert")) return convert;
    // The dots are read back from the picture after the conversion has shown them there, so the
    // inversion works the same for a colour and for a method. The order matters: the picture holds
    // no converted dots before that call.
    return [convert](PictureToConvert& picture) {
        convert(picture);
        ShownPicture& shown = picture.Picture;
        ShowDots(shown, Inverted(DotBits::Read(shown, shown.PixelWidth(), shown.PixelHeight())));
    };
}

int convertPicture(const BatchArguments& arguments) {
    GraphicOutput output;
    const std::optional<QString> formName = arguments.Text("--as");
    output.Form = formName ? BatchOptions::Form(*formName) : GraphicForm::Hex;
    // The origin is checked against the form, so the form must be settled first.
    output.Origin = BatchOptions::Origin(arguments, output.Form);
    output.Name = BatchOptions::InternalName(arguments);
    const BatchDocument::PictureConversion convert = conversionOf(arguments);
    // The function is held by reference, so it has to stay alive until WriteEachInput returns.
    return WriteEachInput(arguments, output, [&convert](const QString& picture) {
        return BatchDocument::ConvertPicture(picture, convert);
    });
}

}  // namespace

BatchCommand ConvertCommand() {
    // The empty second entry tells the parser that the name takes no value. An option has to be in
    // one of the two lists that follow, with a value or as a flag, or the line is refused as
    // unknown.
    return {"--convert",
            {},
            {"-o", "--colour", "--tolerance", "--method", "--as", "--name", "--at"},
            {"--invert"},
            QStringLiteral(
                "  --convert -o OUT --colour RRGGBB [--tolerance N] [--invert] [--as FORM]\n"
                "            [--name NAME] [--at X,Y] PICTURE...\n"
                "  --convert -o OUT --method METHOD [--invert] [--as FORM] [--name NAME]\n"
                "            [--at X,Y] PICTURE...\n"
                "      converts PICTURE, a BMP, GIF or JPEG file, to black and white dots as the\n"
                "      converter window does and writes them to OUT as a GRF file (or in FORM, as\n"
                "      --export does): black where the colour lies within the tolerance of\n"
                "      RRGGBB (N from 0 to 100, 0 when not given), or by METHOD: threshold:L\n"
                "      (black below the brightness L, 0 to 255), floyd-steinberg, atkinson or\n"
                "      ordered. --invert turns every dot the other way.\n"
                "      Example: dotwright --convert -o logo.grf --colour 000000 --tolerance 20 "
                "logo.bmp\n"
                "      Example: dotwright --convert -o photo.grf --method atkinson photo.jpg\n"
                "      Example: dotwright --convert -o out/ --method atkinson *.jpg\n"),
            &convertPicture};
}
