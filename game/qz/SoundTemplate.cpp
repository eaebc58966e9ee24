#include "qz/SoundTemplate.h"

#include "app/ConfigLanguageSetting.h"

namespace {

struct Row {
    const char* key;
    const char* files;
};

// In insertion order. Every record plays its files in no-repetition random order, to the end, at once.
const Row ROWS[] = {
    {"home:greet",
     "sound/welcome_girl_01.mp3:sound/welcome_girl_01_1.mp3:sound/welcome_girl_02_1.mp3:"
     "sound/welcome_girl_02_2.mp3:sound/welcome_girl_03_1.mp3:sound/welcome_girl_03_2.mp3:"
     "sound/dub_girl_a_01.mp3:sound/dub_girl_a_02.mp3:sound/dub_girl_a_03.mp3:sound/dub_girl_a_04.mp3"},
    {"street:girl_01", "sound/street_girl_01.mp3"},
    {"street:girl_02", "sound/street_girl_02.mp3"},
    {"street:girl_03", "sound/street_girl_03.mp3"},
    {"street:girl_04", "sound/street_girl_04.mp3"},
    {"street:girl_common_01", "sound/street_girl_05.mp3"},
    {"street:girl_common_02", "sound/street_girl_06.mp3"},
    {"street:boy_01", "sound/street_boy_02.mp3"},
    {"street:boy_02", "sound/street_boy_03.mp3"},
    {"street:boy_03", "sound/street_boy_04.mp3"},
    {"street:boy_04", "sound/street_boy_05.mp3"},
    {"street:boy_common_01", "sound/street_boy_01.mp3"},
    {"task:task_01", "sound/task_common_01.mp3"},
    {"task:task_02", "sound/task_common_02.mp3"},
    {"task:task_03", "sound/task_common_03.mp3"},
    {"task:task_04", "sound/task_common_04.mp3"},
    {"task:task_05", "sound/task_common_05.mp3"},
    {"task:task_06", "sound/task_common_06.mp3"},
    {"task:task_07", "sound/task_common_07.mp3"},
    {"task:task_08", "sound/task_common_08.mp3"},
    {"show:girl_01", "sound/show_common_01.mp3"},
    {"show:girl_02", "sound/show_common_02.mp3"},
    {"show:girl_03", "sound/show_common_03.mp3"},
    {"show:boy_01", "sound/show_boy_01.mp3"},
    {"show:boy_02", "sound/show_boy_02.mp3"},
    {"show:boy_03", "sound/show_boy_03.mp3"},
    {"show:boy_04", "sound/show_boy_04.mp3"},
    {"show:boy_05", "sound/show_boy_05.mp3"},
    {"show:boy_06", "sound/show_boy_06.mp3"},
    {"show:boy_07", "sound/show_boy_07.mp3"},
    {"show:boy_08", "sound/show_boy_08.mp3"},
    {"choose:makeup", "sound/Choose_common_02.mp3:sound/Choose_common_04.mp3:sound/Choose_common_05.mp3:"
                      "sound/Choose_common_08.mp3:sound/Choose_common_09.mp3:sound/Choose_common_10.mp3"},
    {"choose:dressup", "sound/Choose_common_02.mp3:sound/Choose_common_03.mp3:sound/Choose_common_04.mp3:"
                       "sound/Choose_common_05.mp3:sound/Choose_common_06.mp3:sound/Choose_common_07.mp3:"
                       "sound/Choose_common_08.mp3:sound/Choose_common_09.mp3:sound/Choose_common_10.mp3"},
    {"makeup:makeup_01", "sound/spa_facial_cleanser.mp3"},
    {"makeup:makeup_02", "sound/spa_essence.mp3"},
    {"makeup:makeup_03", "sound/spa_essence.mp3"},
    {"makeup:makeup_04", "sound/button.mp3"},
    {"makeup:makeup_05", "sound/button.mp3"},
    {"makeup:makeup_06", "sound/button.mp3"},
    {"makeup:girl_enter", "sound/makeup_common_01.mp3:sound/makeup_common_02.mp3"},
    {"dressup:girl_enter", "sound/dressup_common_01.mp3:sound/dressup_common_02.mp3"},
    {"house:girl_enter", "sound/house_common_01.mp3:sound/house_common_02.mp3"},
    {"tree:girl_enter", "sound/tree_common_01.mp3:sound/tree_common_02.mp3"},
    {"general:button_open", "sound/sound_date_01.mp3"},
    {"general:button_close", "sound/close.mp3"},
    {"general:button_confirm", "sound/button.mp3"},
    {"general:vantry_button", ""},
    {"general:choose_01", "sound/click.mp3"},
    {"general:choose_02", "sound/selected.mp3"},
    {"general:finish", "sound/button.mp3"},
    {"general:camera", "sound/camera.wav"},
    {"general:task_complete", "sound/taskComplete.mp3"},
    {"general:task_complete_voice", "sound/sound_date_02.mp3"},
};

} // namespace

void SoundTemplate::InitData() {
    using Table = ConfigDataTemplate<SoundTemplate>;
    const std::string& language = ConfigLanguageSetting::instance()->getCurLanguageName();
    if (Table::isInstance && language == Table::lastLoadLanguage) return;
    Table::Release();
    Table::lastLoadLanguage = language;
    Table::isInstance = true;
    for (const Row& row : ROWS) {
        auto record = std::make_unique<SoundTemplate>();
        record->key = row.key;
        record->mode = "NoRepetitionRandom";
        record->files = row.files;
        if (record->files.empty()) record->volume = 0; // the maker's logo button stays silent
        Table::insert(std::move(record));
    }
}
