"""The default game's rounds: answer, picture, clue type, and for some a description and a link.

Levels ramp up: the first hold short everyday words (3 to 5 letters), later ones longer words,
then two-word answers and rarer things. Every level mixes kinds of things, and no word is longer
than a grid row (7 letters). Pictures are Tux Paint stamps (paths below the stamps folder, GPL-2+)
or Open Clip Art drawings ("oc:" and a path below /usr/share/openclipart/svg, public domain); see
res/level/SOURCES.txt. Descriptions are our own words.
"""

WIKI = "https://en.wikipedia.org/wiki/"

# A dark backdrop for pictures that are bright or white themselves.
NIGHT = {"backdrop": ("#41528A", "#0E1430")}

# One round a line: ANSWER | picture | type [| night]
LEVEL_TEXT = """
FOX | animals/mammals/dogs/fox.png | Animal
PIG | animals/mammals/pig.png | Animal
BEE | animals/insects/bee.png | Insect
COW | animals/mammals/bovines/cow_white.png | Animal
KEY | oc:tools/key_jordan_wiens_01.svg | Thing
MUG | oc:food/beverages/mug.svg | Kitchen
SUN | oc:signs_and_symbols/weather/sun_ff77_01.svg | Sky
EGG | oc:food/meats_and_eggs/fried_egg.svg | Food
OWL | animals/birds/owl.png | Bird
CAP | clothes/t_baseballcap.png | Clothes
BUS | vehicles/masstransit/green_korean_bus.png | Vehicle
SAW | household/tools/saw.png | Tool
---
DOG | animals/mammals/dogs/dog.png | Animal
HEN | animals/birds/hen.png | Bird
BAT | oc:animals/mammals/bat_orlando_karam_.svg | Animal
FROG | animals/amphibians/frog.png | Animal
DRUM | hobbies/music/percussion/drum_tomtom_floor.png | Music
TENT | town/houses/cartoon/tent.png | Camping
CAR | vehicles/auto/sedan.png | Vehicle
JUG | household/dishes/pitcher_small.png | Kitchen
SOCK | clothes/t_sock.png | Clothes
CAKE | food/dessert/cartoon/pink_cake.png | Food
LIME | oc:food/fruit/lime_whole_ganson.svg | Fruit
EAR | oc:people/bodypart/ear_-_body_part_nicu_buc_01.svg | Body
---
DUCK | animals/birds/duck.png | Bird
BEAR | animals/mammals/bears/bear.png | Animal
LION | animals/mammals/cats/lion-2.png | Animal
FISH | oc:animals/fish/yellow_gourami_01.svg | Sea life
PEAR | food/fruit/cartoon/pear.png | Fruit
CORN | food/vegetables/corn.png | Vegetable
BOOT | oc:people/clothing/hiking_boot_jarno_vasama_.svg | Clothes
STAR | oc:shapes/stars/estrella_01.svg | Shape
MOON | space/moon/moon_full.png | Sky | night
GATE | town/cartoon/gate.png | Building
FLAG | town/flags/redflag.png | Thing
LAMB | animals/mammals/bovines/sheep_lamb.png | Animal
---
GOAT | animals/mammals/bovines/goat.png | Animal
CROW | animals/birds/crow.png | Bird
SNAIL | animals/insects/cartoon/snail.png | Animal
APPLE | food/fruit/cartoon/apple.png | Fruit
PIZZA | food/pizza.png | Food
GLOVE | clothes/t_glove.png | Clothes
TRAIN | vehicles/locomotive/cartoon/toy_train.png | Toy
ANCHOR | oc:transportation/anchor.svg | Boat
CLOCK | symbols/clockface.png | Thing
ROSE | plants/flowers/rose.png | Flower
FIRE | naturalforces/fire.png | Nature
BOOK | oc:education/books/closed_book_01.svg | Thing
---
ZEBRA | animals/mammals/equines/zebra.png | Animal
HORSE | animals/mammals/equines/horse.png | Animal
MOUSE | animals/mammals/rodents/mouse.png | Animal
CHICK | seasonal/easter/chick.png | Bird
LEMON | food/fruit/cartoon/lemon.png | Fruit
PEACH | food/fruit/cartoon/peach.png | Fruit
IGLOO | town/houses/cartoon/igloo.png | Building
TRUCK | vehicles/auto/truck.png | Vehicle
SCARF | clothes/t_scarf.png | Clothes
SANTA | seasonal/christmas/Santa.png | Holiday
SPADE | household/tools/spade.png | Tool
WHALE | animals/mammals/aquatic/whale.png | Sea life
---
TIGER | animals/mammals/cats/tiger_sumatran.png | Animal
KOALA | animals/marsupials/koala.png | Animal
HIPPO | animals/mammals/hippopotamus.png | Animal
CROWN | oc:people/clothing/hats/simple_crown_with_three_01.svg | Royal
ONION | oc:food/vegetables/onion_joerg_rosenbauer_01.svg | Vegetable
CELLO | hobbies/music/string/cello.png | Music
EARTH | space/planets/3_earth.png | Planet | night
TOWER | town/houses/cartoon/tower_round.png | Building
BROOM | oc:tools/broom_nicu_buculei_01.svg | Tool
QUEEN | oc:recreation/games/chess/chesspieces-queen.svg | Chess
GRAVE | seasonal/halloween/grave-a.png | Halloween
SHIRT | clothes/t_shirt.png | Clothes
---
RHINO | animals/mammals/rhino_black.png | Animal
CHIMP | animals/mammals/apes/chimp.png | Animal
BEAVER | animals/mammals/rodents/beaver.png | Animal
CHERRY | food/fruit/cartoon/cherries.png | Fruit
CARROT | oc:food/vegetables/what_s_up_doc_01.svg | Vegetable
GUITAR | hobbies/music/string/guitar2.png | Music
CANDLE | seasonal/candle.png | Thing
CASTLE | town/houses/cartoon/fairytale_castle.png | Building
ROCKET | oc:transportation/vehicles/rocket.svg | Space
TROPHY | sports/trophy_cup.png | Sport
KNIGHT | oc:recreation/games/chess/chesspieces-knight.svg | Chess
JACKET | clothes/t_jacket.png | Clothes
---
RABBIT | animals/mammals/rodents/rabbit.png | Animal
DONKEY | animals/mammals/equines/donkey.png | Animal
PARROT | animals/birds/rainbow-lorikeet.png | Bird
SPIDER | oc:animals/bugs/spider.svg | Animal
BANANA | food/fruit/cartoon/banana.png | Fruit
TOMATO | oc:food/pomodori_architetto_fran_01.svg | Vegetable
HAMMER | household/tools/hammer.png | Tool
KETTLE | household/kettle.png | Kitchen
CIRCUS | town/houses/cartoon/circus.png | Place
VIOLIN | hobbies/music/string/violin.png | Music
BUTTON | clothes/button.png | Sewing
MAGNET | oc:tools/calamita_architetto_fran_01.svg | Science
---
BADGER | animals/mammals/badger.png | Animal
MONKEY | oc:animals/mammals/monkey_head_nicu_buculei_01.svg | Animal
TOUCAN | animals/birds/tucan.png | Bird
ORANGE | food/fruit/cartoon/orange.png | Fruit
POTATO | oc:food/breads_and_carbs/potato_nicu_buculei_01.svg | Vegetable
TEAPOT | oc:food/beverages/teapot_ganson.svg | Kitchen
WRENCH | household/tools/wrench.png | Tool
BISHOP | oc:recreation/games/chess/chesspieces-bishop.svg | Chess
CHURCH | town/houses/cartoon/cathedral.png | Building
PLANE | vehicles/flight/planes/cartoon/plane.png | Vehicle
WREATH | oc:recreation/holiday/christmas/evergreen_wreath_with_large_holly_01.svg | Holiday
PENCIL | oc:tools/pencil_benji_park_01.svg | School
---
WOMBAT | animals/marsupials/wombat.png | Animal
PIGEON | animals/birds/pigeon.png | Bird
HORNET | animals/insects/hornet.png | Insect
CHILLI | oc:food/vegetables/peperoncino_pepper_fra_.svg | Vegetable
GARLIC | oc:food/vegetables/aglio_architetto_frances_01.svg | Vegetable
PLIERS | household/tools/plyers.png | Tool
TOILET | household/toilet.png | Bathroom
SATURN | space/planets/6_saturn.png | Planet | night
STATUE | town/monuments/cartoon/statue.png | Landmark
HELMET | clothes/armor/cartoon/knight_helmet.png | Armour
BURGER | oc:food/meats_and_eggs/burger_linda_kim_01.svg | Food
WAGON | oc:recreation/toys/wagon_01.svg | Toy
---
GIRAFFE | animals/mammals/giraffe.png | Animal
PENGUIN | animals/birds/penguin.png | Bird
TURTLE | oc:animals/turtle_jurgen_gaeremyn_01.svg | Sea life
AVOCADO | food/fruit/avocado.png | Fruit
ACORN | oc:plants/acorn_jonathan_dietrich_01.svg | Nature
TRUMPET | hobbies/music/brass/trumpet.png | Music
BELLS | oc:recreation/holiday/christmas/jingle_bells_01.svg | Holiday
TRACTOR | oc:transportation/vehicles/trattore_architetto_fran_01.svg | Farm
MERMAID | people/cartoon/mermaid.png | Legend
PYRAMID | town/monuments/cartoon/pyramid.png | Landmark
PANCAKE | oc:food/breads_and_carbs/pancakes_berries.svg | Food
BICYCLE | oc:transportation/vehicles/bicycle_01.svg | Vehicle
---
GORILLA | animals/mammals/apes/gorilla.png | Animal
ROOSTER | animals/birds/rooster.png | Bird
LOBSTER | animals/fish/lobster.png | Sea life
LADYBUG | animals/insects/cartoon/ladybug-2.png | Insect
MELON | oc:food/fruit/melon_goneri_le_bouder_01.svg | Fruit
SNOWMAN | people/cartoon/snowman.png | Winter
SYRINGE | medical/syringe.png | Medicine
COTTAGE | town/houses/cartoon/wooden_cottage.png | Building
DREIDEL | seasonal/hanukkah/dreydl.png | Toy
CHEESE | oc:food/dairy/cheese_01.svg | Food
MAILBOX | town/usps_mailbox.png | Street
PADLOCK | oc:tools/padlock_aj_ashton_01.svg | Thing
---
PELICAN | animals/birds/pelican.png | Bird
DOLPHIN | animals/mammals/aquatic/dolphin.png | Sea life
IGUANA | animals/lizards/iguana.png | Animal
APPLE CORE | oc:food/fruit/apple_core_01.svg | Fruit
MENORAH | seasonal/hanukkah/menorah.png | Holiday
FIREMAN | people/fireman240a.png | Job
PUDDING | seasonal/christmas/Christmas_pudding.png | Food
CYMBAL | hobbies/music/percussion/cymbal_crash.png | Music
TOP HAT | clothes/hats/tophat.png | Clothes
PRINTER | oc:computer/hardware/printer.svg | Office
CAMERA | hobbies/camera_35mm.png | Hobby
TULIPS | oc:plants/flowers/tulips_ganson.svg | Flower
---
OSTRICH | animals/birds/ostrich.png | Bird
OTTER | animals/mammals/aquatic/otter.png | Animal
PLUM | food/fruit/cartoon/prune.png | Fruit
GRAPES | food/fruit/cartoon/grapes.png | Fruit
BALLOON | oc:recreation/party/balloon-red-aj.svg | Party
LAPTOP | oc:computer/hardware/laptop.svg | Office
HOT DOG | oc:food/meats_and_eggs/hot_dog_juliane_krug_r.svg | Food
FEDORA | clothes/hats/blue_fedora.png | Clothes
DEER | animals/mammals/deer/deer.png | Animal
HAND PRINT | oc:people/bodypart/left_hand_print_benji_pa_01.svg | Body
TUGBOAT | vehicles/ship/cartoon/tugboat.png | Boat
SKULL | oc:people/skull_charles_mccolm_01.svg | Halloween
---
CAMEL | animals/mammals/camel/dromedary.png | Animal
TURKEY | animals/birds/turkey.png | Bird
MOTH | animals/insects/xanthia.png | Insect
COOKIE | oc:food/desserts/crazy_cookie_dave_pena_01.svg | Food
TEDDY BEAR | animals/mammals/bears/cartoon/teddy_bear.png | Toy
ICE CREAM | oc:food/desserts/cone_soft_vanilla.svg | Food
FARM | town/houses/cartoon/farm.png | Place
CAVE | town/houses/cartoon/cave_entrance.png | Nature
MITTEN | oc:people/clothing/mitten_nathan_eady_01.svg | Clothes
TARGET | oc:recreation/sports/target_with_arrow_virgin_01.svg | Sport
BOW TIE | oc:people/clothing/tie_-_clothing_nicu_bucu_01.svg | Clothes
JUKEBOX | oc:recreation/music/fifties_jukebox_gerald_g_01.svg | Music
---
PUFFIN | oc:animals/birds/puffin-md.svg | Bird
RACCOON | oc:animals/mammals/raccoon_ganson.svg | Animal
KIWI | food/fruit/kiwi.png | Fruit
MUFFIN | oc:food/breads_and_carbs/muffin_3.svg | Food
CANDY CANE | seasonal/christmas/candy_cane.png | Sweets
PALM TREE | plants/trees/liberia-palm.png | Plant
SLEDGE | oc:transportation/vehicles/sledge_01.svg | Winter
MARACAS | oc:recreation/music/maracas_ganson.svg | Music
TOWN HALL | town/houses/cartoon/townhall.png | Building
SOCCER BALL | oc:recreation/toys/soccer_ball_ganson.svg | Sport
LIGHT BULB | household/Lightbulb.png | Thing
PHONE | oc:office/telephone/phone.svg | Thing
---
SEAL | oc:animals/mammals/seal.svg | Sea life
PEACOCK | animals/birds/peacock.png | Bird
WASP | oc:animals/bugs/flying_wasp_gerald_g._01.svg | Insect
ICE CUBE | oc:food/beverages/icecube_benji_park_.svg | Drink
BREAD | oc:food/breads_and_carbs/bread_01.svg | Food
RUBBER DUCK | oc:recreation/toys/rubber_duck1_ganson.svg | Toy
FIRE ENGINE | vehicles/emergency/firetruck.png | Vehicle
TRAFFIC CONE | town/roadsigns/traffic_cone.png | Street
TANK | military/vehicles/ww2_german_gun.png | Army
POLO SHIRT | clothes/t_poloshirt.png | Clothes
GIFT | oc:recreation/holiday/gift01.svg | Party
BULL | animals/mammals/bovines/bull.png | Animal
---
FERRET | animals/mammals/ferret.png | Animal
MAGPIE | animals/birds/magpie.png | Bird
ANT | oc:animals/bugs/ant.svg | Insect
ORANGE SLICE | oc:food/fruit/orange_slice_jonathan_di_01.svg | Fruit
PIE | oc:food/desserts/pie_cherry.svg | Food
MAGIC HAT | oc:recreation/party/magic_hat_and_wand_nath_r.svg | Magic
SPORTS CAR | vehicles/auto/sportscar2.png | Vehicle
POST BOX | town/uk_post_box.png | Street
WATCH TOWER | town/cartoon/watch_tower.png | Building
TENNIS BALL | sports/tennis_ball.png | Sport
PAINT BRUSH | household/tools/paintbrush_large.png | Tool
COFFEE | oc:food/beverages/coffee.svg | Drink
---
BOAR | animals/mammals/wildboar.png | Animal
GOOSE | animals/birds/gander.png | Bird
SLUG | animals/insects/Brown_slug.png | Animal
GINGER | food/spices/ginger.png | Spice
MINCE PIE | seasonal/christmas/Mince_Pie.png | Food
TOW TRUCK | vehicles/construction/cartoon/towTruck.png | Vehicle
OAK TREE | plants/trees/holm_oak.png | Plant
DEAD END | town/roadsigns/dead_end_sign.png | Road sign
BEACH BALL | oc:recreation/toys/beach_ball_01.svg | Toy
BASS GUITAR | hobbies/music/string/guitar_electric_bass.png | Music
YACHT | oc:transportation/boating/sailboat_illustration.svg | Boat
CHALET | town/houses/cartoon/swisshome.png | Building
---
SEA LION | animals/mammals/aquatic/sea_lion.png | Sea life
CRANE | animals/birds/crowned_crane.png | Bird
DOVE | oc:animals/birds/dove_symbol.svg | Bird
CORN DOG | oc:food/meats_and_eggs/corn_dog.svg | Food
EIFFEL TOWER | town/monuments/cartoon/eiffel_tower.png | Landmark
DUMP TRUCK | vehicles/construction/dumper.png | Vehicle
PINE CONE | plants/trees/pinecone.png | Plant
NO ENTRY | oc:transportation/roadsigns/no_entry.svg | Road sign
DART BOARD | oc:recreation/sports/dartboard_ruud_steltenpo_01.svg | Game
TREBLE CLEF | oc:recreation/music/treble_clef_01.svg | Music
MILK CARTON | oc:food/beverages/milk_carton_jarno_vasama_.svg | Drink
PLASTER | medical/bandage_adhesive.png | Medicine
---
KILLER WHALE | animals/mammals/aquatic/orca.png | Sea life
LEAF | oc:plants/trees/fall_coloured_leaf_geral_01.svg | Autumn
ROAST TURKEY | seasonal/christmas/Roast_turkey.png | Food
DOUBLE DECKER | vehicles/masstransit/cartoon/double_decker_bus.png | Vehicle
TOTEM POLE | town/monuments/cartoon/totem.png | Landmark
TRAFFIC LIGHT | oc:signs_and_symbols/traffic_light_dan_gerhar_01.svg | Street
BOWLING BALL | oc:recreation/sports/blowling_ball_01.svg | Sport
DRUM KIT | oc:recreation/music/drums_jarno_vasamaa_.svg | Music
WHEELIE BIN | household/wheelie_bin.png | Street
MAGIC LAMP | oc:tools/lampada_di_aladino_alad_01.svg | Legend
TEPEE | town/houses/cartoon/tepee.png | Building
SWAN | oc:animals/birds/cigno_architetto_frances_01.svg | Bird
---
GNU | animals/mammals/bovines/gnu-stand.png | Animal
MARMOT | animals/mammals/rodents/marmot.png | Animal
PRAYING MANTIS | animals/insects/mantis.png | Insect
HOLLY | plants/trees/holly_leaves.png | Plant
WEDDING CAKE | oc:food/desserts/cake1_jarno_vasamaa_01.svg | Food
JACK O LANTERN | seasonal/halloween/jackolantern_mean.png | Halloween
RACING CAR | vehicles/race/indycar.png | Vehicle
WISHING WELL | town/cartoon/wishing_well.png | Legend
SPEECH BUBBLE | symbols/shapes/speech_balloon.png | Comics
DICE | oc:recreation/dice.svg | Game
SNEAKER | oc:people/clothing/tennis_shoe_jarno_vasama_.svg | Clothes
OBELISK | town/monuments/cartoon/obelisk.png | Landmark
---
ECHIDNA | animals/mammals/echidna.png | Animal
IRIS | plants/flowers/iris.png | Flower
HOT AIR BALLOON | vehicles/flight/balloon360.png | Vehicle
CEMENT MIXER | household/tools/cementmixer.png | Vehicle
BIRCH | plants/trees/birch.png | Tree
MINE | town/cartoon/mine.png | Place
DESK LAMP | oc:office/desk_lamp_gerald_g._01.svg | Office
SPIDER AND FLY | animals/insects/cartoon/spider_fly.png | Insects
BLOCKS | oc:recreation/toys/abc_blocks_petri_lummema_01.svg | Toy
MALLET | household/tools/mallet_metal.png | Tool
TROWEL | oc:tools/trowel_benji_park_01.svg | Garden
FRENCH HORN | oc:recreation/music/french_horn_ganson.svg | Music
---
HERON | animals/birds/heron_greatblue.png | Bird
FIGHTER JET | military/vehicles/f22_raptor.png | Vehicle
GARBAGE TRUCK | vehicles/garbagetruck.png | Vehicle
KING | oc:recreation/games/chess/chesspieces-king.svg | Chess
JUPITER | space/planets/5_jupiter.png | Planet | night
RADISH | oc:food/vegetables/ravanello_architetto_fra_01.svg | Vegetable
SAUSAGE | oc:food/meats_and_eggs/breakfast_sausage.svg | Food
BABY BOTTLE | oc:food/beverages/baby_bottle_01.svg | Baby
RAT | animals/mammals/rodents/rat.png | Animal
HARP | oc:recreation/music/harp1_ganson.svg | Music
RACKET | oc:recreation/sports/tennis_racket_01.svg | Sport
FLY | animals/insects/fly.png | Insect
---
BISON | animals/mammals/bovines/bison.png | Animal
YAK | animals/mammals/bovines/yak.png | Animal
ROOK | oc:recreation/games/chess/chesspieces-rook.svg | Chess
MOON LANDER | space/apollo_lander.png | Space
BACON | oc:food/meats_and_eggs/bacon_ganson.svg | Food
TEACUP | oc:food/beverages/teacup_ganson.svg | Drink
SEAGULL | animals/birds/seagull.png | Bird
AXE | oc:tools/axe_peterm_.svg | Tool
LANTERN | oc:tools/hurricane_lamp_ganson.svg | Camping
ROBOT | oc:recreation/toys/robot_ganson.svg | Toy
WHEEL | vehicles/7spoke256.png | Car part
GLASS | household/dishes/glass.png | Kitchen
---
RAM | animals/mammals/bovines/ram.png | Animal
ELK | animals/mammals/deer/wapiti.png | Animal
PAWN | oc:recreation/games/chess/chesspieces-pawn.svg | Chess
EAGLE | oc:animals/birds/aquila_frontale_architet_01.svg | Bird
CABOOSE | vehicles/locomotive/cartoon/caboose.png | Railway
SMILEY | oc:people/smilies/smiley001.svg | Symbol
FORT | town/houses/cartoon/fort.png | Building
POT | household/dishes/cartoon/pasta_pot.png | Kitchen
BIN | household/garbagecan.png | Thing
EYE | people/body_parts/eye.png | Body
FLUTE | oc:recreation/music/flute_ganson.svg | Music
BUTTER | oc:food/dairy/butter_01.svg | Food
"""

# Descriptions (shown when the round is solved) and Wikipedia pages, where we wrote them.
DESCRIPTIONS = {
    "FOX": ("A clever wild dog with a bushy tail.\\nIt hunts at dawn and dusk.", "Red_fox"),
    "PIG": ("A farm animal that loves rolling in mud to keep cool.", "Pig"),
    "BEE": ("It visits flowers all day and turns their nectar into honey.", "Bee"),
    "COW": ("She gives the milk for your breakfast.", "Cattle"),
    "FROG": ("It starts life as a tadpole and ends up jumping round the pond.", "Frog"),
    "PIZZA": ("A flat round bread baked with tomato and cheese.\\nBorn in Naples.", "Pizza"),
    "LEMON": ("A sour yellow fruit; a squeeze livens up tea and pancakes.", "Lemon"),
    "TENT": ("A house of cloth and poles that packs into a bag.", "Tent"),
    "ZEBRA": ("A wild horse of Africa in black and white stripes.", "Zebra"),
    "DOG": ("Our oldest animal friend, happy to fetch a stick.", "Dog"),
    "APPLE": ("One a day keeps the doctor away, they say.", "Apple"),
    "TIGER": ("The biggest cat of all, striped in orange and black.", "Tiger"),
    "GIRAFFE": ("The tallest animal on land; its neck reaches the treetops.", "Giraffe"),
    "CANDLE": ("Wax and a wick: light before there were bulbs.", "Candle"),
    "IGLOO": ("A round house built from blocks of snow.", "Igloo"),
    "TRUMPET": ("A bright brass horn with three valves.", "Trumpet"),
    "SNOWMAN": ("Two snowballs, a carrot nose and a scarf.", "Snowman"),
    "TOP HAT": ("A tall black hat for weddings, balls and magicians.", "Top_hat"),
    "TEDDY BEAR": ("A soft toy named after an American president.", "Teddy_bear"),
    "ORANGE": ("A fruit and a colour with the same name.", "Orange_(fruit)"),
    "PEACOCK": ("He opens a fan of tail feathers covered in eyes.", "Peafowl"),
    "LADYBUG": ("A red beetle with black spots that eats greenfly.", "Coccinellidae"),
    "GUITAR": ("Six strings, a round hole and a campfire song.", "Guitar"),
    "CANDY CANE": ("A striped peppermint stick shaped like a hook.", "Candy_cane"),
    "FIRE ENGINE": ("A red truck with a ladder, a hose and a siren.", "Fire_engine"),
    "PALM TREE": ("A tall tree of the tropics with leaves like fans.", "Arecaceae"),
    "MERMAID": ("Half woman, half fish, she sings to sailors.", "Mermaid"),
    "EIFFEL TOWER": ("Paris's iron lady, 330 metres tall, built for the fair of 1889.", "Eiffel_Tower"),
    "ROAST TURKEY": ("The golden centre of a festive dinner table.", "Turkey_as_food"),
    "LOBSTER": ("It walks the sea floor on ten legs and turns red when cooked.", "Lobster"),
    "JACK O LANTERN": ("A pumpkin carved with a grin and lit from inside.", "Jack-o'-lantern"),
    "HOT AIR BALLOON": ("It flies because warm air rises; the basket follows the wind.", "Hot_air_balloon"),
    "FIGHTER JET": ("A fast military plane that can fly faster than sound.", "Fighter_aircraft"),
    "RACING CAR": ("Built for one thing: going round the track faster than the rest.", "Formula_racing"),
    "GARBAGE TRUCK": ("It comes early in the morning to empty the bins.", "Garbage_truck"),
    "PYRAMID": ("A tomb of stone for the pharaohs of Egypt.", "Egyptian_pyramids"),
    "WISHING WELL": ("Throw in a coin and make a wish.", "Wishing_well"),
    "SPIDER AND FLY": ("Will you walk into my parlour? said the spider to the fly.", None),
    "PRAYING MANTIS": ("A green hunter that waits with its front legs folded.", "Mantis"),
    "CEMENT MIXER": ("Its drum keeps turning so the concrete does not set.", "Concrete_mixer"),
    "TOTEM POLE": ("A tall carved trunk that tells a family's story.", "Totem_pole"),
}


def parse(text):
    """The levels of text: lists of (answer, picture, type, options)."""
    levels = []
    for block in text.strip().split("\n---\n"):
        rounds = []
        for line in block.strip().splitlines():
            fields = [f.strip() for f in line.split("|")]
            options = dict(NIGHT) if "night" in fields[3:] else {}
            rounds.append((fields[0], fields[1], fields[2], options))
        levels.append(rounds)
    return levels


LEVELS = parse(LEVEL_TEXT)


def by_answer(answer):
    """The round of the default game with that answer: (answer, picture, type, options)."""
    for items in LEVELS:
        for item in items:
            if item[0] == answer:
                return item
    raise SystemExit(f"catalogue: no round answers {answer}")


def position_of(answer):
    """The level and the position in it (both from 1) of the round with that answer."""
    for level, items in enumerate(LEVELS, 1):
        for index, item in enumerate(items, 1):
            if item[0] == answer:
                return level, index
    raise SystemExit(f"catalogue: no round answers {answer}")
