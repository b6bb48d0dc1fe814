"""Rounds of the variant games: zoom-in details, four-picture categories, riddles of our own and
the Arabic answers of the default game's first levels."""

# Zoom-in: answer, stamp, type, and the detail square (x, y, side) in the 400-pixel picture.
ZOOM = [
    [
        ("BEE", "animals/insects/bee.png", "Insect", (210, 160, 130)),
        ("HEDGEHOG", "animals/mammals/hedgehog.png", "Animal", (30, 190, 130)),
        ("TIGER", "animals/mammals/cats/tiger_sumatran.png", "Animal", (270, 100, 120)),
        ("PIZZA", "food/pizza.png", "Food", (130, 80, 140)),
        ("STRAWBERRY", "food/fruit/Strawberry2.png", "Fruit", (150, 200, 120)),
        ("LIGHT BULB", "household/Lightbulb.png", "Thing", (140, 90, 120)),
        ("FIRE ENGINE", "vehicles/emergency/firetruck.png", "Vehicle", (30, 120, 120)),
        ("RACING CAR", "vehicles/race/indycar.png", "Vehicle", (240, 150, 110)),
        ("SNOWMAN", "people/cartoon/snowman.png", "Winter", (120, 80, 120)),
        ("LADYBUG", "animals/insects/cartoon/ladybug-2.png", "Insect", (200, 170, 120)),
    ],
    [
        ("EIFFEL TOWER", "town/monuments/cartoon/eiffel_tower.png", "Landmark", (150, 130, 110)),
        ("PENGUIN", "animals/birds/cartoon/tux.png", "Bird", (160, 50, 130)),
        ("CEMENT MIXER", "household/tools/cementmixer.png", "Tool", (170, 40, 140)),
        ("JUMBO JET", "vehicles/flight/planes/747.png", "Vehicle", (270, 140, 110)),
        ("CANDLE", "seasonal/candle.png", "Thing", (140, 50, 120)),
        ("POPPY", "plants/flowers/anemone_red.png", "Flower", (140, 120, 130)),
        ("MERMAID", "people/cartoon/mermaid.png", "Legend", (100, 40, 120)),
        ("HOT AIR BALLOON", "vehicles/flight/balloon360.png", "Vehicle", (150, 270, 110)),
        ("PEACOCK", "animals/birds/peacock.png", "Bird", (290, 100, 100)),
        ("TEDDY BEAR", "animals/mammals/bears/cartoon/teddy_bear.png", "Toy", (130, 50, 140)),
    ],
]

# Four pictures: a category answer and four stamps that belong to it.
FOUR = [
    [
        ("FRUIT", ["food/fruit/cartoon/apple.png", "food/fruit/cartoon/banana.png",
                   "food/fruit/cartoon/pear.png", "food/fruit/cartoon/cherries.png"]),
        ("HATS", ["clothes/hats/tophat.png", "clothes/hats/sombrero.png", "clothes/hats/blue_fedora.png",
                  "clothes/hats/propeller_hat.png"]),
        ("BIRDS", ["animals/birds/peacock.png", "animals/birds/pink_flamingo.png", "animals/birds/vulture.png",
                   "animals/birds/owl.png"]),
        ("INSECTS", ["animals/insects/bee.png", "animals/insects/grasshopper.png", "animals/insects/mantis.png",
                     "animals/insects/cartoon/ladybug-2.png"]),
        ("MUSIC", ["hobbies/music/brass/trumpet.png", "hobbies/music/string/guitar2.png",
                   "hobbies/music/string/cello.png", "hobbies/music/percussion/drum_tomtom_floor.png"]),
        ("WINTER", ["people/cartoon/snowman.png", "town/houses/cartoon/igloo.png",
                    "seasonal/christmas/Christmas_Tree_photo.png", "seasonal/candle.png"]),
        ("TRUCKS", ["vehicles/emergency/firetruck.png", "vehicles/garbagetruck.png",
                    "household/tools/cementmixer.png", "vehicles/construction/dumper.png"]),
        ("AIRCRAFT", ["vehicles/flight/planes/747.png", "military/vehicles/f22_raptor.png",
                      "vehicles/flight/balloon360.png", "military/paratrooper.png"]),
        ("SEA LIFE", ["animals/fish/lobster.png", "animals/fish/seahorse.png",
                      "animals/mammals/aquatic/dolphin.png", "animals/mammals/aquatic/otter.png"]),
        ("CASTLES", ["town/houses/cartoon/fairytale_castle.png", "town/houses/cartoon/fortress.png",
                     "town/houses/cartoon/fort.png", "town/houses/cartoon/tower_round_flag.png"]),
    ],
    [
        ("FARM ANIMALS", ["animals/mammals/pig.png", "animals/mammals/bovines/cow_white.png",
                          "animals/mammals/bovines/sheep.png", "animals/mammals/equines/horse.png"]),
        ("BIG CATS", ["animals/mammals/cats/tiger_sumatran.png", "animals/mammals/cats/lion-2.png",
                      "animals/mammals/cats/cartoon/lion.png", "animals/mammals/cats/tiger.png"]),
        ("DESSERTS", ["food/dessert/cartoon/birthday_cake.png", "food/dessert/cartoon/pink_cake.png",
                      "seasonal/christmas/Mince_Pie.png", "seasonal/christmas/Christmas_pudding.png"]),
        ("LANDMARKS", ["town/monuments/cartoon/eiffel_tower.png", "town/monuments/cartoon/pyramid.png",
                       "town/monuments/cartoon/obelisk.png", "town/monuments/cartoon/totem.png"]),
        ("VEGETABLES", ["food/vegetables/corn.png", "food/vegetables/broccoli.png",
                        "food/vegetables/eggplant.png", "food/vegetables/lettuce.png"]),
        ("DOCTOR", ["medical/stethoscope.png", "medical/syringe.png", "medical/mercurythermometer.png",
                    "medical/bandage_adhesive.png"]),
        ("WEATHER", ["naturalforces/lightningbolt.png", "space/planets/0_sun.png", "people/cartoon/snowman.png",
                     "naturalforces/fire.png"]),
        ("HOUSES", ["town/houses/cartoon/igloo.png", "town/houses/cartoon/tepee.png",
                    "town/houses/cartoon/swisshome.png", "town/houses/cartoon/tent.png"]),
        ("SPACE", ["space/planets/0_sun.png", "space/planets/6_saturn.png", "space/planets/5_jupiter.png",
                   "space/apollo_lander.png"]),
        ("PARTY", ["food/dessert/cartoon/birthday_cake.png", "seasonal/newyears/party-hat.png",
                   "seasonal/newyears/fireworks.png", "seasonal/newyears/party-horn-out.png"]),
    ],
]

# Riddles, written for this game.
RIDDLE = [
    [
        ("CLOCK", "I have hands but cannot clap, a face but cannot smile. What am I?"),
        ("KEY", "I am small and made of metal, and I open what is locked. What am I?"),
        ("TOWEL", "The more I dry, the wetter I get. What am I?"),
        ("EGG", "You must break me before you can use me. What am I?"),
        ("SHADOW", "I follow you all day but vanish in the dark. What am I?"),
        ("CANDLE", "I am tall when I am young and short when I am old. What am I?"),
        ("PIANO", "I have many keys but cannot open a single door. What am I?"),
        ("MAP", "I have cities but no houses, rivers but no water. What am I?"),
        ("ECHO", "I answer you in your own voice from across the valley. What am I?"),
        ("SPONGE", "I am full of holes, yet I can hold water. What am I?"),
    ],
    [
        ("SECRET", "If you share me, you no longer have me. What am I?"),
        ("FOOTSTEPS", "The more of me you take, the more you leave behind. What am I?"),
        ("TOMORROW", "I am always coming but never arrive. What am I?"),
        ("SILENCE", "Say my name and I am gone. What am I?"),
        ("ICE CUBE", "I am made of water, but if you put me in water I disappear. What am I?"),
        ("A PENCIL", "I am taken from a mine and shut in a wooden case that is never opened. What am I?"),
        ("THE LETTER M", "I come once in a minute, twice in a moment, never in a thousand years. What am I?"),
        ("RAINBOW", "I appear after the rain, seven colours wide, and no one can reach my end. What am I?"),
        ("A HOLE", "The more you take from me, the bigger I become. What am I?"),
        ("YOUR NAME", "It belongs to you, yet others use it far more than you do. What is it?"),
    ],
]

# Arabic answers for the first nine levels of the default game (same pictures, same order).
ARABIC = [
    ["ثعلب", "خنزير", "نحلة", "بقرة", "مفتاح", "كوب", "شمس", "بيضة", "بومة", "قبعة", "حافلة", "منشار"],
    ["كلب", "دجاجة", "خفاش", "ضفدع", "طبل", "خيمة", "سيارة", "إبريق", "جورب", "كعكة", "ليمون أخضر",
     "أذن"],
    ["بطة", "دب", "أسد", "سمكة", "كمثرى", "ذرة", "جزمة", "نجمة", "قمر", "بوابة", "علم", "خروف"],
    ["ماعز", "غراب", "حلزون", "تفاحة", "بيتزا", "قفاز", "قطار", "مرساة", "ساعة", "وردة", "نار", "كتاب"],
    ["حمار وحشي", "حصان", "فأر", "كتكوت", "ليمون", "خوخ", "كوخ ثلجي", "شاحنة", "وشاح", "بابا نويل",
     "مجرفة", "حوت"],
    ["نمر", "كوالا", "فرس النهر", "تاج", "بصل", "تشيلو", "الأرض", "برج", "مكنسة", "ملكة", "قبر", "قميص"],
    ["وحيد القرن", "شمبانزي", "قندس", "كرز", "جزر", "غيتار", "شمعة", "قلعة", "صاروخ", "كأس", "فارس",
     "سترة"],
    ["أرنب", "حمار", "ببغاء", "عنكبوت", "موزة", "طماطم", "مطرقة", "غلاية", "سيرك", "كمان", "زر",
     "مغناطيس"],
    ["غرير", "قرد", "طوقان", "برتقالة", "بطاطا", "إبريق شاي", "مفتاح ربط", "فيل", "كنيسة", "طائرة",
     "إكليل", "قلم رصاص"],
]
ARABIC_TYPES = {
    "Animal": "حيوان", "Insect": "حشرة", "Food": "طعام", "Fruit": "فاكهة", "Camping": "تخييم",
    "Thing": "شيء", "Building": "مبنى", "Music": "موسيقى", "Winter": "شتاء", "Clothes": "ملابس",
    "Toy": "لعبة", "Bird": "طائر", "Sweets": "حلوى", "Vehicle": "مركبة", "Plant": "نبات", "Legend": "أسطورة",
    "Kitchen": "مطبخ", "Sky": "سماء", "Tool": "أداة", "Body": "جسم", "Sea life": "بحر",
    "Vegetable": "خضار", "Shape": "شكل", "Holiday": "عيد", "Planet": "كوكب", "Chess": "شطرنج",
    "Space": "فضاء", "Sport": "رياضة", "Place": "مكان", "Sewing": "خياطة", "Science": "علوم",
    "School": "مدرسة", "Boat": "قارب", "Royal": "ملك", "Halloween": "هالوين", "Flower": "زهرة",
    "Nature": "طبيعة",
}
