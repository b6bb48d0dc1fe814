"""Rounds of the variant games: zoom-in details, four-picture categories, riddles of our own, and
the Arabic and French answers of the default game's first levels."""

# Zoom-in: rounds of the default game (by answer) whose pictures have details worth zooming into;
# the detail square is chosen by the generator, smaller level by level.
ZOOM = [
    ["FOX", "PIG", "BEE", "OWL", "BUS", "DOG", "FROG", "DUCK", "LION", "PIZZA"],
    ["ZEBRA", "TIGER", "KOALA", "GIRAFFE", "APPLE", "IGLOO", "SANTA", "CASTLE", "GUITAR", "TRAIN"],
    ["PARROT", "TOUCAN", "CHURCH", "SNOWMAN", "LADYBUG", "PEACOCK", "TEDDY BEAR", "PYRAMID",
     "MERMAID", "ROCKET"],
    ["HOT AIR BALLOON", "FIRE ENGINE", "EIFFEL TOWER", "CEMENT MIXER", "JACK O LANTERN",
     "WISHING WELL", "DRUM KIT", "TOTEM POLE", "RACING CAR", "DOUBLE DECKER"],
]
# The side of the detail square per level, in pixels of the 400-pixel picture.
ZOOM_SIDES = [180, 150, 130, 110]

# Four pictures: a category and the four pictures that belong to it, each a round of the default
# game (by answer) or a picture of its own (a path, as the catalogue names pictures).
FOUR = [
    [
        ("FRUIT", ["APPLE", "PEAR", "LEMON", "PEACH"]),
        ("BIRDS", ["OWL", "HEN", "CROW", "DUCK"]),
        ("INSECTS", ["BEE", "HORNET", "LADYBUG", "MOTH"]),
        ("MUSIC", ["DRUM", "CELLO", "GUITAR", "VIOLIN"]),
        ("WINTER", ["SNOWMAN", "IGLOO", "SCARF", "SLEDGE"]),
        ("TOOLS", ["SAW", "HAMMER", "WRENCH", "PLIERS"]),
        ("FARM", ["COW", "PIG", "GOAT", "TRACTOR"]),
        ("SPACE", ["SUN", "MOON", "EARTH", "ROCKET"]),
        ("CHESS", ["KING", "QUEEN", "KNIGHT", "ROOK"]),
        ("KITCHEN", ["MUG", "KETTLE", "TEAPOT", "JUG"]),
    ],
    [
        ("SEA LIFE", ["FISH", "WHALE", "DOLPHIN", "LOBSTER"]),
        ("VEGGIES", ["CARROT", "ONION", "POTATO", "GARLIC"]),
        ("CLOTHES", ["SOCK", "SHIRT", "JACKET", "GLOVE"]),
        ("HATS", ["CAP", "TOP HAT", "FEDORA", "MAGIC HAT"]),
        ("ROAD", ["CAR", "BUS", "TRUCK", "TRAFFIC CONE"]),
        ("AFRICA", ["ZEBRA", "GIRAFFE", "RHINO", "HIPPO"]),
        ("PETS", ["DOG", "RABBIT", "MOUSE", "PARROT"]),
        ("PARTY", ["CAKE", "BALLOON", "GIFT", "MARACAS"]),
        ("DRINKS", ["COFFEE", "TEACUP", "ICE CUBE", "oc:food/beverages/lemonade.svg"]),
        ("SPOOKY", ["BAT", "SKULL", "GRAVE", "SPIDER"]),
    ],
    [
        ("HOMES", ["TENT", "COTTAGE", "CHALET", "TEPEE"]),
        ("LIGHTS", ["CANDLE", "LANTERN", "DESK LAMP", "LIGHT BULB"]),
        ("SPORT", ["SOCCER BALL", "TENNIS BALL", "RACKET", "TROPHY"]),
        ("TOYS", ["TEDDY BEAR", "TRAIN", "BLOCKS", "ROBOT"]),
        ("AUTUMN", ["LEAF", "ACORN", "PINE CONE", "OAK TREE"]),
        ("OFFICE", ["PENCIL", "PRINTER", "LAPTOP", "PHONE"]),
        ("FAST FOOD", ["PIZZA", "BURGER", "HOT DOG", "CORN DOG"]),
        ("BAKERY", ["BREAD", "MUFFIN", "PIE", "COOKIE"]),
        ("HARBOUR", ["ANCHOR", "TUGBOAT", "YACHT", "SEAGULL"]),
        ("STREET", ["MAILBOX", "POST BOX", "TRAFFIC LIGHT", "WHEELIE BIN"]),
    ],
    [
        ("BAND", ["DRUM KIT", "BASS GUITAR", "TRUMPET", "FLUTE"]),
        ("PLANETS", ["SATURN", "JUPITER", "space/planets/4_mars.png", "space/planets/8_neptune.png"]),
        ("RODENTS", ["RAT", "BEAVER", "MARMOT", "animals/mammals/rodents/squirrel.png"]),
        ("OUTBACK", ["KOALA", "WOMBAT", "ECHIDNA", "animals/marsupials/kangaroo.png"]),
        ("EGYPT", ["PYRAMID", "CAMEL", "OBELISK", "PALM TREE"]),
        ("GARDEN", ["SPADE", "TROWEL", "ROSE", "TULIPS"]),
        ("DAIRY", ["CHEESE", "BUTTER", "ICE CREAM", "MILK CARTON"]),
        ("TREES", ["BIRCH", "HOLLY", "oc:plants/trees/fall_coloured_tree_geral_01.svg", "plants/trees/tree336.png"]),
        ("DEER", ["DEER", "ELK", "animals/mammals/deer/caribou.png", "animals/mammals/deer/doe.png"]),
        ("LEGENDS", ["MERMAID", "MAGIC LAMP", "WISHING WELL", "CASTLE"]),
    ],
]

# Riddles, written for this game: one clear answer each.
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
        ("SILENCE", "Say my name and I am gone. What am I?"),
        ("ICE CUBE", "I am made of water, but if you put me in water I disappear. What am I?"),
        ("PENCIL", "I am taken from a mine and shut in a wooden case that is never opened. What am I?"),
        ("THE LETTER M", "I come once in a minute, twice in a moment, never in a thousand years. What am I?"),
        ("RAINBOW", "I appear after the rain, seven colours wide, and no one can reach my end. What am I?"),
        ("HOLE", "The more you take from me, the bigger I become. What am I?"),
        ("YOUR NAME", "It belongs to you, yet others use it far more than you do. What is it?"),
        ("BOTTLE", "I have a neck but no head, and I wear a cap. What am I?"),
        ("STAMP", "I travel all around the world but stay in one corner of the envelope. What am I?"),
    ],
    [
        ("COIN", "I have a head and a tail but no body, and you can spend me. What am I?"),
        ("NEEDLE", "I have one eye but cannot see, and I pull a thread behind me. What am I?"),
        ("BED", "I have a head and a foot and four legs, but I never walk; you lie on me at night. "
                "What am I?"),
        ("COMB", "I have many teeth but never bite, and I tidy your hair. What am I?"),
        ("RIVER", "I have a mouth but never eat, and a bed but never sleep. What am I?"),
        ("GLOVE", "I have five fingers but no bones, and I keep your hand warm. What am I?"),
        ("STAIRS", "I go up and down all day, yet I never move. What am I?"),
        ("ONION", "I make you cry although I never hurt your feelings, and I grow in the ground. "
                  "What am I?"),
        ("POTATO", "I have eyes but cannot see, and I grow under the ground. What am I?"),
        ("WATCH", "I have a face and two hands, and I sit on your wrist. What am I?"),
    ],
    [
        ("MIRROR", "I show you your face but have none of my own. What am I?"),
        ("CLOUD", "I fly without wings and cry without eyes. What am I?"),
        ("FIRE", "Feed me and I live; give me a drink and I die. What am I?"),
        ("DOOR", "I have a handle and hinges, and you knock on me before you come in. What am I?"),
        ("BREATH", "I am lighter than a feather, yet no one can hold me for long. What am I?"),
        ("THE DARK", "The more of me there is, the less you see. What am I?"),
        ("YOUR AGE", "I go up every year and never come down. What am I?"),
        ("ICICLE", "I hang from the roof in winter and grow downwards; the sun makes me drip away. "
                   "What am I?"),
        ("SNOWMAN", "I am built in winter with a carrot for a nose, and I melt away in spring. "
                    "What am I?"),
        ("MOON", "I light up the night with light that is not my own, and my shape changes "
                 "through the month. What am I?"),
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

# The French build: rounds of the default game (by answer) with their French names, in play order;
# they fill levels of 12. Names come from the Tux Paint stamps' own French descriptions where the
# stamp has one (folded the way the grid shows letters), else they are ours. Rounds whose French
# name is longer than a grid row are left out.
FRENCH = [
    ("FOX", "RENARD"), ("PIG", "COCHON"), ("BEE", "ABEILLE"), ("COW", "VACHE"), ("KEY", "CLÉ"),
    ("MUG", "TASSE"), ("SUN", "SOLEIL"), ("EGG", "ŒUF"), ("OWL", "HIBOU"), ("BUS", "BUS"),
    ("SAW", "SCIE"), ("DOG", "CHIEN"),
    ("HEN", "POULE"), ("BAT", "CHAUVE-SOURIS"), ("DRUM", "TAMBOUR"), ("TENT", "TENTE"),
    ("JUG", "CRUCHE"), ("CAKE", "GÂTEAU"), ("LIME", "CITRON VERT"), ("EAR", "OREILLE"),
    ("DUCK", "CANARD"), ("BEAR", "OURS"), ("LION", "LION"), ("FISH", "POISSON"),
    ("PEAR", "POIRE"), ("CORN", "MAÏS"), ("STAR", "ÉTOILE"), ("MOON", "LUNE"), ("GATE", "PORTE"),
    ("FLAG", "DRAPEAU"), ("LAMB", "AGNEAU"), ("GOAT", "CHÈVRE"), ("CROW", "CORBEAU"),
    ("APPLE", "POMME"), ("PIZZA", "PIZZA"), ("GLOVE", "GANT"),
    ("TRAIN", "TRAIN"), ("ANCHOR", "ANCRE"), ("CLOCK", "HORLOGE"), ("ROSE", "ROSE"), ("FIRE", "FEU"),
    ("BOOK", "LIVRE"), ("ZEBRA", "ZÈBRE"), ("HORSE", "CHEVAL"), ("MOUSE", "SOURIS"),
    ("CHICK", "POUSSIN"), ("LEMON", "CITRON"), ("PEACH", "PÊCHE"),
    ("IGLOO", "IGLOU"), ("SCARF", "ÉCHARPE"), ("SANTA", "PÈRE NOËL"), ("SPADE", "BÊCHE"),
    ("WHALE", "BALEINE"), ("TIGER", "TIGRE"), ("KOALA", "KOALA"), ("HIPPO", "HIPPO"),
    ("ONION", "OIGNON"), ("EARTH", "TERRE"), ("TOWER", "TOUR"), ("BROOM", "BALAI"),
    ("QUEEN", "REINE"), ("GRAVE", "TOMBE"), ("SHIRT", "CHEMISE"), ("RHINO", "RHINO"),
    ("BEAVER", "CASTOR"), ("CHERRY", "CERISES"), ("CARROT", "CAROTTE"), ("GUITAR", "GUITARE"),
    ("CANDLE", "BOUGIE"), ("CASTLE", "CHÂTEAU"), ("ROCKET", "FUSÉE"), ("TROPHY", "COUPE"),
    ("JACKET", "BLOUSON"), ("RABBIT", "LAPIN"), ("DONKEY", "ÂNE"), ("BANANA", "BANANE"),
    ("TOMATO", "TOMATE"), ("HAMMER", "MARTEAU"), ("CIRCUS", "CIRQUE"), ("VIOLIN", "VIOLON"),
    ("BUTTON", "BOUTON"), ("MAGNET", "AIMANT"), ("MONKEY", "SINGE"), ("TOUCAN", "TOUCAN"),
    ("ORANGE", "ORANGE"), ("POTATO", "POMME DE TERRE"), ("TEAPOT", "THÉIÈRE"), ("BISHOP", "FOU"),
    ("CHURCH", "ÉGLISE"), ("PLANE", "AVION"), ("PENCIL", "CRAYON"), ("WOMBAT", "WOMBAT"),
    ("PIGEON", "PIGEON"), ("HORNET", "FRELON"), ("CHILLI", "PIMENT"), ("GARLIC", "AIL"),
    ("PLIERS", "PINCE"), ("SATURN", "SATURNE"), ("STATUE", "STATUE"), ("HELMET", "CASQUE"),
    ("WAGON", "CHARIOT"), ("GIRAFFE", "GIRAFE"), ("PENGUIN", "MANCHOT"), ("AVOCADO", "AVOCAT"),
    ("ACORN", "GLAND"), ("MERMAID", "SIRÈNE"), ("PANCAKE", "CRÊPE"), ("BICYCLE", "VÉLO"),
]
FRENCH_TYPES = {
    "Animal": "Animal", "Insect": "Insecte", "Thing": "Objet", "Kitchen": "Cuisine", "Sky": "Ciel",
    "Food": "Nourriture", "Bird": "Oiseau", "Clothes": "Vêtement", "Vehicle": "Véhicule",
    "Tool": "Outil", "Music": "Musique", "Camping": "Camping", "Fruit": "Fruit", "Body": "Corps",
    "Sea life": "Mer", "Vegetable": "Légume", "Shape": "Forme", "Building": "Bâtiment",
    "Boat": "Bateau", "Toy": "Jouet", "Halloween": "Halloween", "Flower": "Fleur", "Nature": "Nature",
    "Holiday": "Fête", "Winter": "Hiver", "Planet": "Planète", "Royal": "Royauté", "Chess": "Échecs",
    "Space": "Espace", "Sport": "Sport", "Place": "Lieu", "Sewing": "Couture", "Science": "Science",
    "School": "École", "Landmark": "Monument", "Armour": "Armure", "Legend": "Légende",
    "Farm": "Ferme",
}
# How often each letter comes in French words, in hundredths of a percent: the decoys of the
# French key pad are drawn in these proportions (every letter at least once).
FRENCH_LETTER_FREQUENCY = {
    "E": 1471, "A": 764, "S": 795, "I": 753, "T": 724, "N": 710, "R": 655, "U": 631, "L": 546,
    "O": 580, "D": 367, "C": 326, "M": 297, "P": 252, "V": 184, "Q": 136, "F": 107, "B": 90,
    "G": 87, "H": 74, "J": 61, "X": 39, "Y": 31, "Z": 14, "W": 5, "K": 5,
}
