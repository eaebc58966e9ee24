// The one table of spoken lines. Keys with a colon are sound-table keys; the others are effect keys
// that scenes play directly (the file's base name is the key).
#include "content/sound/VoiceLines.h"

namespace content::sound {

const std::vector<VoiceLine>& voiceLines() {
    using S = Speaker;
    static const std::vector<VoiceLine> lines = {
        // Title: the four girls greet the player.
        {"sound/welcome_girl_01.mp3", "home:greet", S::Lucy, "Hi! I'm so happy you're here!"},
        {"sound/welcome_girl_01_1.mp3", "home:greet", S::Lucy,
         "Welcome to Frostella! Pick a friend to play with!"},
        {"sound/welcome_girl_02_1.mp3", "home:greet", S::Sophie, "Hello! Let's have a magical winter day!"},
        {"sound/welcome_girl_02_2.mp3", "home:greet", S::Sophie, "Pick me, pick me! I love dressing up!"},
        {"sound/welcome_girl_03_1.mp3", "home:greet", S::Angela,
         "Hi there! Look, it's snowing! Isn't it pretty?"},
        {"sound/welcome_girl_03_2.mp3", "home:greet", S::Angela, "Let's make something beautiful together!"},
        {"sound/dub_girl_a_01.mp3", "home:greet", S::Vivian, "Hello, friend! Ready for some holiday fun?"},
        {"sound/dub_girl_a_02.mp3", "home:greet", S::Vivian, "Yay! You came! Let's play!"},
        {"sound/dub_girl_a_03.mp3", "home:greet", S::Lucy, "Who will you choose today?"},
        {"sound/dub_girl_a_04.mp3", "home:greet", S::Sophie, "Merry Christmas! Come and play with us!"},

        // Street: each heroine's own greeting, the two shared ones, and the boys.
        {"sound/street_girl_01.mp3", "street:girl_01", S::Lucy,
         "Hi, I'm Lucy! Let's explore the snowy street!"},
        {"sound/street_girl_02.mp3", "street:girl_02", S::Sophie,
         "I'm Sophie! Look at all the twinkly lights!"},
        {"sound/street_girl_03.mp3", "street:girl_03", S::Angela,
         "I'm Angela! Which shop shall we visit first?"},
        {"sound/street_girl_04.mp3", "street:girl_04", S::Vivian, "I'm Vivian! Tap a star to start the fun!"},
        {"sound/street_girl_05.mp3", "street:girl_common_01", S::Girl, "Hee hee! This is the best day ever!"},
        {"sound/street_girl_06.mp3", "street:girl_common_02", S::Girl, "Hello! Over here! Come and play!"},
        {"sound/street_boy_01.mp3", "street:boy_common_01", S::Boy1, "Hey there! Merry Christmas!"},
        {"sound/street_boy_02.mp3", "street:boy_01", S::Boy1, "Hi! Do you want to build a snowman?"},
        {"sound/street_boy_03.mp3", "street:boy_02", S::Boy2, "Ooh, it's chilly! I like your scarf!"},
        {"sound/street_boy_04.mp3", "street:boy_03", S::Boy3, "Wow, you look amazing today!"},
        {"sound/street_boy_05.mp3", "street:boy_04", S::Boy4, "Hello! See you at the fashion show!"},

        // Daily tasks: 01-03 dress-up (winter outfit, tiara, shoes), 04-06 make-up, 07 house, 08 tree.
        {"sound/task_common_01.mp3", "task:task_01", S::Girl,
         "Today's task: dress me up in a cozy winter outfit!"},
        {"sound/task_common_02.mp3", "task:task_02", S::Girl, "Today's task: find me a sparkly tiara!"},
        {"sound/task_common_03.mp3", "task:task_03", S::Girl, "Today's task: pick some pretty shoes for me!"},
        {"sound/task_common_04.mp3", "task:task_04", S::Girl, "Today's task: give me a lovely make-up look!"},
        {"sound/task_common_05.mp3", "task:task_05", S::Girl,
         "Today's task: make my eyes and lips look pretty!"},
        {"sound/task_common_06.mp3", "task:task_06", S::Girl, "Today's task: make my face sparkle!"},
        {"sound/task_common_07.mp3", "task:task_07", S::Girl, "Today's task: decorate a cozy holiday house!"},
        {"sound/task_common_08.mp3", "task:task_08", S::Girl,
         "Today's task: decorate a beautiful Christmas tree!"},

        // Fashion show: the girl, then two lines for each of the four friends.
        {"sound/show_common_01.mp3", "show:girl_01", S::Girl, "Ta-da! How do I look?"},
        {"sound/show_common_02.mp3", "show:girl_02", S::Girl, "It's fashion show time! Strike a pose!"},
        {"sound/show_common_03.mp3", "show:girl_03", S::Girl, "I feel like a winter princess!"},
        {"sound/show_boy_01.mp3", "show:boy_01", S::Boy1, "Wow, you look amazing!"},
        {"sound/show_boy_02.mp3", "show:boy_02", S::Boy1, "You're the star of the show!"},
        {"sound/show_boy_03.mp3", "show:boy_03", S::Boy2, "What a beautiful outfit!"},
        {"sound/show_boy_04.mp3", "show:boy_04", S::Boy2, "Can I take a picture with you?"},
        {"sound/show_boy_05.mp3", "show:boy_05", S::Boy3, "You sparkle like the snow!"},
        {"sound/show_boy_06.mp3", "show:boy_06", S::Boy3, "This is the best show ever!"},
        {"sound/show_boy_07.mp3", "show:boy_07", S::Boy4, "Hooray! Let's dance together!"},
        {"sound/show_boy_08.mp3", "show:boy_08", S::Boy4, "You look like a real superstar!"},

        // Reactions to a choice in make-up and dress-up.
        {"sound/Choose_common_02.mp3", "choose:makeup choose:dressup", S::Girl, "Ooh, I love it!"},
        {"sound/Choose_common_03.mp3", "choose:dressup", S::Girl, "So pretty!"},
        {"sound/Choose_common_04.mp3", "choose:makeup choose:dressup", S::Girl, "Wow, that's beautiful!"},
        {"sound/Choose_common_05.mp3", "choose:makeup choose:dressup", S::Girl, "Great choice!"},
        {"sound/Choose_common_06.mp3", "choose:dressup", S::Girl, "That looks so cute!"},
        {"sound/Choose_common_07.mp3", "choose:dressup", S::Girl, "I feel so fancy!"},
        {"sound/Choose_common_08.mp3", "choose:makeup choose:dressup", S::Girl, "Yes! That's perfect!"},
        {"sound/Choose_common_09.mp3", "choose:makeup choose:dressup", S::Girl, "Sparkly! I like it!"},
        {"sound/Choose_common_10.mp3", "choose:makeup choose:dressup", S::Girl,
         "You're really good at this!"},

        // Entering an activity (the house and tree lines also cheer a run of picks).
        {"sound/makeup_common_01.mp3", "makeup:girl_enter", S::Girl, "Let's make something beautiful!"},
        {"sound/makeup_common_02.mp3", "makeup:girl_enter", S::Girl, "Make-up time! Let's make me shine!"},
        {"sound/dressup_common_01.mp3", "dressup:girl_enter", S::Girl, "What should I wear today?"},
        {"sound/dressup_common_02.mp3", "dressup:girl_enter", S::Girl, "Let's find a lovely winter outfit!"},
        {"sound/house_common_01.mp3", "house:girl_enter", S::Girl, "Our house looks so cozy!"},
        {"sound/house_common_02.mp3", "house:girl_enter", S::Girl, "I love decorating the house!"},
        {"sound/tree_common_01.mp3", "tree:girl_enter", S::Girl, "What a beautiful tree!"},
        {"sound/tree_common_02.mp3", "tree:girl_enter", S::Girl, "Let's add some twinkly lights!"},
        {"sound/sound_date_02.mp3", "general:task_complete_voice", S::Girl, "Hooray! You did it! Great job!"},

        // Spa greetings and the line on every third tool touch.
        {"sound/dub_spa_01.mp3", "dub_spa_01", S::Girl, "Welcome to the spa! Time to relax!"},
        {"sound/dub_spa_02.mp3", "dub_spa_02", S::Girl, "A spa day! Let's get fresh and pretty!"},
        {"sound/dub_common_01.mp3", "dub_common_01", S::Girl, "Ahh, that feels nice!"},
        {"sound/dub_common_02.mp3", "dub_common_02", S::Girl, "So relaxing!"},
        {"sound/dub_common_03.mp3", "dub_common_03", S::Girl, "Ooh, that tickles!"},
        {"sound/dub_common_04.mp3", "dub_common_04", S::Girl, "My skin feels so soft!"},
        {"sound/dub_common_05.mp3", "dub_common_05", S::Girl, "Thank you, that's lovely!"},

        // Make-up and dress-up greetings, the first-dress cheer and the dress-up task lines.
        {"sound/makeUp_ohcanyoumake.mp3", "makeUp_ohcanyoumake", S::Girl, "Oh! Can you make me look pretty?"},
        {"sound/makeUp_hahaplesasedesign.mp3", "makeUp_hahaplesasedesign", S::Girl,
         "Ha ha! Please design a look for me!"},
        {"sound/dressUp_ohhurryup.mp3", "dressUp_ohhurryup", S::Girl,
         "Oh, hurry up! Let's get dressed for the party!"},
        {"sound/dressUp_what_a_nice_dress.mp3", "dressUp_what_a_nice_dress", S::Girl,
         "What a nice dress! I love it!"},
        {"sound/course_game004_5.mp3", "course_game004_5", S::Girl,
         "Can you dress me in a warm winter outfit?"},
        {"sound/course_game004_2.mp3", "course_game004_2", S::Girl, "Can you find me a sparkly tiara?"},
        {"sound/course_game004_1.mp3", "course_game004_1", S::Girl, "Can you pick some pretty shoes for me?"},

        // Show stages three and four.
        {"sound/dub_scene_02.mp3", "dub_scene_02", S::Girl, "Jingle jingle! Merry Christmas, everyone!"},
        {"sound/dub_scene_03.mp3", "dub_scene_03", S::Girl, "Look at the lights! It's so magical!"},

        // Mini-games: the colour-mixing hints and praise, and the shopping-list explanation.
        {"sound/dub_game_prompt.mp3", "dub_game_prompt", S::Girl,
         "Now pour two colours together to make a new one!"},
        {"sound/dub_game_right_001.mp3", "dub_game_right_001", S::Girl, "Great job!"},
        {"sound/dub_game_right_002.mp3", "dub_game_right_002", S::Girl, "Well done! That's right!"},
        {"sound/dub_game_wrong_001.mp3", "dub_game_wrong_001", S::Girl, "Oops! Try another colour!"},
        {"sound/dub_game_wrong_002.mp3", "dub_game_wrong_002", S::Girl,
         "Hmm, this one needs two colours mixed together!"},
        {"sound/dub_game_03.mp3", "dub_game_03", S::Girl, "Find everything on the shopping list! Ready? Go!"},
    };
    return lines;
}

} // namespace content::sound
