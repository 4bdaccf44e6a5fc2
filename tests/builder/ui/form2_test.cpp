// The pen-from-image window: choosing the image, the drive question, the disabled
// controls while the image is unpacked through a scripted image reader, the status
// line and the bar, and the final message. Renders the window during and after an
// extraction.
#include "ui/form2.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "builder_fixture.h"
#include "core/bas_iso.h"
#include "disc_fixture.h"
#include "platform/library.h"
#include "platform/plugin_image_reader.h"
#include "ui/drive_list.h"
#include "ui/vb_layout.h"

namespace corvane::ui {
namespace {

class Form2Test : public BuilderFixture {
 protected:
  Form2Test() {
    temp.put("C:\\IMAGES\\GAME.ISO", "image");
    form.show();
  }

  QLabel* label(const char* name) { return form.findChild<QLabel*>(name); }
  QProgressBar* bar() { return form.findChild<QProgressBar*>("ProgressBar1"); }
  void choose(const std::string& image) {
    dialogs.answerFile(image);
    click(&form, "Command3");
  }
  // The controls that OK disables, with whether each is enabled.
  std::vector<bool> enabled() {
    return {button(&form, "Command1")->isEnabled(), button(&form, "Command2")->isEnabled(),
            button(&form, "Command3")->isEnabled(), form.drive_list()->isEnabled()};
  }
  std::vector<std::string> message_texts() const {
    std::vector<std::string> texts;
    for (const Message& message : msgbox.shown()) texts.push_back(message.text);
    return texts;
  }

  Form2 form{services, main.get()};
};

TEST_F(Form2Test, ControlsStandWhereTheFormPlacesThem) {
  EXPECT_EQ(form.windowTitle(), "CORVANE PC 1.0");
  EXPECT_EQ(form.size(), twips_size(5190, 3480));
  const struct {
    const char* name;
    QRect place;
  } controls[] = {
      {"Frame1", twips_rect(120, 120, 4935, 1575)},
      {"Label3", twips_rect(240, 240, 4455, 555)},
      {"Command3", twips_rect(360, 720, 375, 255)},
      {"Label1", twips_rect(840, 720, 3735, 495)},
      {"ProgressBar1", twips_rect(360, 1320, 4215, 135)},
      {"Frame2", twips_rect(120, 1800, 4935, 1095)},
      {"Label2", twips_rect(240, 240, 4455, 555)},
      {"Drive1", twips_rect(840, 600, 3135, 315)},
      {"Command1", twips_rect(960, 3000, 855, 375)},
      {"Command2", twips_rect(3360, 3000, 855, 375)},
  };
  for (const auto& control : controls) {
    const QWidget* widget = form.findChild<QWidget*>(control.name);
    ASSERT_NE(widget, nullptr) << control.name;
    EXPECT_EQ(widget->geometry(), control.place) << control.name;
  }
  EXPECT_EQ(label("Label1")->text(), "SELECT IMAGE");
  EXPECT_EQ(label("Label1")->textFormat(), Qt::PlainText);
  EXPECT_EQ(label("Label3")->text(), "PLEASE SELECT ISO IMAGE");
  EXPECT_EQ(label("Label2")->text(), "PLEASE SELECT YOUR USB PEN DRIVE LETTER");
  for (const char* name : {"Label1", "Label2", "Label3"}) EXPECT_TRUE(label(name)->font().bold());
  EXPECT_EQ(button(&form, "Command3")->text(), "...");
  EXPECT_EQ(form.drive_list()->drive(), "c:");
  EXPECT_EQ(bar()->minimum(), 0);
  EXPECT_EQ(bar()->maximum(), 100);
}

TEST_F(Form2Test, TheDialogAsksForAnImageAndACancelKeepsTheOneChosen) {
  choose("C:\\IMAGES\\GAME.ISO");
  EXPECT_EQ(label("Label1")->text(), "C:\\IMAGES\\GAME.ISO");
  dialogs.cancelFile();
  click(&form, "Command3");
  EXPECT_EQ(label("Label1")->text(), "C:\\IMAGES\\GAME.ISO");
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  for (const OpenFileRecord& request : dialogs.fileRequests) {
    constexpr char kFilter[] = "*.iso (ISO IMAGE)\0*.ISO\0*.bin (BIN IMAGE)\0*.bin\0\0";
    EXPECT_EQ(request.lpstrFilter, std::string(kFilter, sizeof kFilter - 1));
    EXPECT_EQ(request.Flags, 6144);
    EXPECT_EQ(request.lpstrFile, std::string(255, ' ') + '\0');  // a fresh object every time
  }
}

TEST_F(Form2Test, OkUnpacksWithTheControlsDisabledAndTheWindowImpossibleToClose) {
  image_reader.entries = {{"SYSTEM.CNF", 100}, {"DATA\\FILE.BIN", 300}};
  choose("C:\\IMAGES\\GAME.ISO");
  form.drive_list()->set_drive("e:");
  std::vector<int> seen;
  // Runs at every pass of the window system during the extraction.
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    seen.push_back(bar()->value());
    EXPECT_TRUE(form.working());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
    form.close();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    const int value = seen.back();
    save(form, value == 0 ? "Form2_testing" : value < 100 ? "Form2_extracting" : "Form2_extracted");
  });
  watcher.start(0);
  click(&form, "Command1");
  watcher.stop();

  EXPECT_EQ(seen, (std::vector<int>{0, 0, 25, 100}));  // still during the test pass
  EXPECT_EQ(project.pen_drive, "e:");
  EXPECT_EQ(message_texts(),
            (std::vector<std::string>{"e: is your usb pen drive letter? Are you sure?",
                                      "HOMEBREW USB PEN COMPLETED"}));
  EXPECT_EQ(msgbox.shown()[1].style, Buttons::Ok | Icon::None);
  EXPECT_EQ(label("Label1")->text(), "data\\file.bin");
  EXPECT_EQ(image_reader.calls[1], "OpenArchive(C:\\IMAGES\\GAME.ISO, 0)");
  EXPECT_EQ(image_reader.calls.end()[-3], "ProcessFile(2, e:\\DATA\\, FILE.BIN)");
  EXPECT_TRUE(temp.fs().folder_exists("e:\\DATA").yes());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(Form2Test, WithoutAnImageTheMissingFileIsReportedAndTheWindowStillCompletes) {
  form.drive_list()->set_drive("e:");
  click(&form, "Command1");
  EXPECT_EQ(message_texts(), (std::vector<std::string>{
                                 "e: is your usb pen drive letter? Are you sure?",
                                 "Archive SELECT IMAGE not found!", "HOMEBREW USB PEN COMPLETED"}));
  EXPECT_TRUE(image_reader.calls.empty());
  EXPECT_FALSE(form.isVisible());
}

// A typed image path with a name the image reader cannot be given: refused by name, as a name that
// cannot be read, before the image is opened; nothing reported made, and the window stays for
// another image.
TEST_F(Form2Test, AnImageNamedOutsideTheCodePageIsRefusedByNameAndTheWindowStays) {
  const std::string image = "C:\\IMAGES\\\u65e5\u672c\\T1.ISO";  // 日本
  temp.put(image, "image");
  choose(image);
  form.drive_list()->set_drive("e:");
  click(&form, "Command1");
  EXPECT_EQ(message_texts(),
            (std::vector<std::string>{"e: is your usb pen drive letter? Are you sure?",
                                      "The name \"" + image + "\" cannot be read: it has characters outside "
                                      "Windows-1252 or control characters."}));
  EXPECT_EQ(msgbox.shown()[1].style, Buttons::Ok | Icon::Critical);
  EXPECT_EQ(msgbox.shown()[1].title, "Error");
  EXPECT_TRUE(image_reader.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(temp.e_root()));
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(Form2Test, CancelInTheQuestionLeavesEveryControlEnabledAndKeepsTheDrive) {
  choose("C:\\IMAGES\\GAME.ISO");
  form.drive_list()->set_drive("e:");
  msgbox.add_answer(Answer::Cancel);
  click(&form, "Command1");
  EXPECT_EQ(project.pen_drive, "e:");
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(image_reader.calls.empty());
  click(&form, "Command2");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(msgbox.shown().size(), 1u);
}

// MAKE HOMEBREW PEN from the project window, with the image-reader plugin loaded from
// beside the program and an image made by genisoimage.
TEST_F(Form2Test, AnImageChosenInMakeHomebrewPenArrivesOnThePen) {
  form.close();
  const isotest::TempFolder work;
  const auto source = work.path / "source";
  std::filesystem::create_directories(source / "APPS" / "DEMO");
  isotest::writeFile(source / "SYSTEM.CNF", {'B', 'O', 'O', 'T', '2'});
  const isotest::Bytes elf = isotest::random_bytes(70000, 7);
  isotest::writeFile(source / "APPS" / "DEMO" / "DEMO.ELF", elf);
  isotest::make_iso(source, temp.host("C:\\IMAGES\\GAME.ISO"));
  HostLibraryLoader beside_program = HostLibraryLoader::beside_program();
  PluginImageReader plugin(beside_program, drives);
  basISO real_module(plugin, files, msgbox, [] { QCoreApplication::processEvents(); });
  services.image_module = &real_module;

  dialogs.answerFile("C:\\IMAGES\\GAME.ISO");
  when_modal([this](QWidget* modal) {
    auto* window = qobject_cast<Form2*>(modal);
    ASSERT_NE(window, nullptr);
    click(window, "Command3");
    window->drive_list()->set_drive("e:");
    click(window, "Command1");
  });
  click(main.get(), "Command10");

  EXPECT_EQ(message_texts(),
            (std::vector<std::string>{"e: is your usb pen drive letter? Are you sure?",
                                      "HOMEBREW USB PEN COMPLETED"}));
  EXPECT_EQ(temp.contents("e:\\SYSTEM.CNF"), "BOOT2");
  EXPECT_EQ(isotest::readFile(temp.host("e:\\APPS\\DEMO\\DEMO.ELF")), elf);
}

}  // namespace
}  // namespace corvane::ui
