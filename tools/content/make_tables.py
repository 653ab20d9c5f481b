#!/usr/bin/env python3
"""Writes the tuning tables under assets/Json (all but LevelData). The
numbers live here so that a change is one edit and the JSON stays uniform;
docs/economy.md explains them."""
import json, os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Json')

def write(name, rows):
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        f.write('[\n' + ',\n'.join('  ' + json.dumps(r, ensure_ascii=False) for r in rows) + '\n]\n')

# Item: ID, Icon (under Item/), Type (1 currency, 2 booster, 3 energy, 4 running total, 5 unused prop), Price, Name, Language, Param
items = [
    (1001, 'Coin', 1, 0, 'Gold', 'Coins', ''),
    (1002, 'Star', 1, 0, 'OwnStar', 'Stars', ''),
    (1003, 'Star', 4, 0, 'TotalStar', 'Stars earned', ''),
    (1004, 'Coin', 4, 0, 'TotalCoin', 'Coins earned', ''),
    (1005, 'Coin', 4, 0, 'TotalUsedCoin', 'Coins spent', ''),
    (1006, 'Key', 1, 0, 'Key', 'Keys', ''),
    (1007, 'Tips', 2, 300, 'Tips', 'Hint', ''),
    (1008, 'InfiniteGas', 2, 200, 'InfiniteGas', 'Unlimited fuel', '30'),
    (1009, 'Helicopter', 2, 300, 'Helicopter', 'Helicopter', ''),
    (2001, 'Energy', 3, 60, 'Energy', 'Energy', ''),
    (2002, 'UnlimitedEnergy', 3, 300, 'UnLimitEnergy', 'Unlimited energy', ''),
    (3001, 'BlackHole', 5, 0, 'PropBlackHole', 'Black hole', ''),
    (3002, 'UniversalCar', 5, 0, 'PropUniversalCar', 'Universal car', ''),
    (3003, 'BlackHole', 4, 0, 'TotalUsedBlackHole', 'Black holes used', ''),
    (3004, 'UniversalCar', 4, 0, 'TotalusedUniversalCar', 'Universal cars used', ''),
    (5001, 'BoostSame', 5, 0, 'AdvBoostSame', 'Match boost', ''),
]
write('Item', [dict(ID=i, Icon=ic, Type=t, Price=p, Name=n, Language=l, Param=pa) for i, ic, t, p, n, l, pa in items])

# Constant: Name, Type (1 int, 2 text), Param. Every ConstantName has a row.
constants = [
    ('EnergysLimit', 5), ('EnergysTime', 600), ('ADSCoin', 600), ('ADSEnergys', 300),
    ('LevelReward', 20), ('UnlimitedEnergyTime', 1800), ('ADSCoinTime', 5), ('RewardTime', 3),
    ('Boost_SameCD', 60), ('ReliveCoin', 100), ('CurrentLevelCount', 200), ('RandomLevelMin', 21),
    ('RandomLevelMax', 200), ('UniversalCarNeedGold', 300), ('EliminateNeedGold', 300),
    ('SynthesisNeedGold', 300), ('RefreshNeedGold', 100), ('CompositeNumberMax', 3),
    ('CompositeNumberMin', 2), ('GenerateNumMax', 3), ('GenerateNumMin', 1),
    ('NumberOfSyntheticStars', 3), ('StepsToTheStars', 10), ('RefreshModelWeights', 50),
    ('ResurrectionAddNum', 1), ('BottomlessPitNumMax', 3), ('BottomlessPitAddNum', 1),
]
write('Constant', [dict(ID=i + 1, Name=n, Type=1, Param=str(v)) for i, (n, v) in enumerate(constants)])

# FunctionUnlock: ID = feature, Unlock = highest passed level needed.
unlocks = [
    (1, 'Store', 3), (2, 'LevelComboReward', 5), (4, 'HelpfulProps', 5), (5, 'ConsumeEnergy', 10),
    (3001, 'PropHorizontal', 15), (3002, 'PropVertical', 15), (3003, 'PropBomb', 20), (3004, 'PropUniversal', 25),
    (4001, 'BoostHorizontal', 30), (4002, 'BoostVertical', 30), (4003, 'BoostBomb', 35), (4004, 'BoostUniversal', 40),
    (5001, 'AdvBoostSame', 45), (20001, 'Novice_Bundle', 2),
]
write('FunctionUnlock', [dict(ID=i, Name=n, Type=1, Unlock=u) for i, n, u in unlocks])

write('InitialResources', [dict(ID=1, ConnectID=1001, Number=200), dict(ID=2, ConnectID=1007, Number=2),
                           dict(ID=3, ConnectID=1009, Number=1)])

# Level chests: reached at Level; Type rewards drawn by Probability.
level_chests = [
    (5, '1001|100&1007|1&1009|1', 2, '60|25|15'),
    (10, '1001|150&1007|1&1009|1&2001|2', 2, '50|20|20|10'),
    (20, '1001|200&1007|2&1009|1&1008|1', 2, '45|20|20|15'),
    (30, '1001|250&1007|2&1009|2&2002|1', 3, '40|20|20|20'),
    (45, '1001|300&1007|2&1009|2&1008|2&2002|1', 3, '35|20|20|15|10'),
    (60, '1001|400&1007|3&1009|2&1008|2&2002|2', 3, '35|20|20|15|10'),
    (80, '1001|500&1007|3&1009|3&1008|2&2002|2', 3, '35|20|20|15|10'),
    (100, '1001|600&1007|3&1009|3&1008|4&2002|2', 3, '35|20|20|15|10'),
]
write('LevelChest', [dict(ID=i + 1, Level=l, Rewards=r, Type=t, Probability=p) for i, (l, r, t, p) in enumerate(level_chests)])

star_chests = [
    (10, '1001|100&1007|1&1009|1', 1, '60|20|20'),
    (20, '1001|150&1007|1&1009|1&2001|2', 2, '50|20|20|10'),
    (30, '1001|200&1007|2&1009|1&1008|1', 2, '45|20|20|15'),
    (45, '1001|300&1007|2&1009|2&2002|1', 2, '40|20|20|20'),
    (60, '1001|400&1007|3&1009|2&1008|2&2002|2', 3, '35|20|20|15|10'),
]
write('StarChest', [dict(ID=i + 1, Star=s, Rewards=r, Type=t, Probability=p) for i, (s, r, t, p) in enumerate(star_chests)])

# The key chest, its first prizes and the wheel share one row shape.
def prizes(rows):
    return [dict(ID=i + 1, Type=t, Image=im, Rewards=r, Weight=w, Effect=e) for i, (t, im, r, w, e) in enumerate(rows)]

# Key chest prizes. Type: 1 coins, 2 keys, 3 booster, 4 unlimited fuel, 6 the first prize.
key_chest = [
    (1, 'Coin1', '1001|50', 30, 'KeyChestGold'),
    (1, 'Coin2', '1001|100', 20, 'KeyChestGold'),
    (1, 'Coin3', '1001|200', 8, 'KeyChestGold'),
    (2, 'Key', '1006|1', 10, ''),
    (3, 'Tips', '1007|1', 12, ''),
    (3, 'Helicopter', '1009|1', 10, ''),
    (4, 'InfiniteGas', '1008|1', 7, ''),
    (6, 'FirstPrize', '1001|0', 3, ''),
]
write('KeyChest', prizes(key_chest))

# First prizes; Type 5 is a car skin (the reward's id is the skin id).
first = [
    (1, 'CoinPile', '1001|500', 30, 'KeyChestGold'),
    (3, 'Helicopter', '1009|3', 15, ''),
    (3, 'Tips', '1007|3', 15, ''),
    (4, 'InfiniteGas', '1008|4', 15, ''),
] + [(5, '', '%d|1' % skin, 5, '') for skin in range(2, 10)]
write('KeyChestFirstPrize', prizes(first))

# Wheel: eight slots. Type: 1 item with count, 2 key, 3 item without count, 4 fuel.
wheel = [
    (1, 'Coin1', '1001|50', 24, 'TurntableGold'),
    (1, 'Tips', '1007|1', 15, ''),
    (1, 'Coin2', '1001|100', 15, 'TurntableGold'),
    (2, 'Key', '1006|1', 10, ''),
    (1, 'Helicopter', '1009|1', 12, ''),
    (4, 'Gas', '1008|1', 10, ''),
    (1, 'Coin3', '1001|300', 6, 'TurntableGold'),
    (3, 'UnlimitedEnergy', '2002|1', 8, ''),
]
write('Turntable', prizes(wheel))

# Shop. Type: 1 fixed, 2 activity, 3 dynamic, 4 energy shop. Method: 2 coins, 3 video.
shop = [
    # id, name, type, method, image, content, price, sort, limit, desc, prefab
    (1, 'FreeCoins', 1, 3, 'CoinPile', '1001|100', 'FREE', 100, 0, 'Free coins', 'ShopItemWatchVideo'),
    (2, 'VideoTips', 1, 3, 'Tips', '1007|1', 'FREE', 95, 0, 'Free hint', 'ShopItemNormal'),
    (3, 'Tips1', 1, 2, 'Tips', '1007|1', '300', 90, 0, 'Hint', 'ShopItemNormal'),
    (4, 'Tips5', 1, 2, 'Tips', '1007|5', '1200', 85, 0, '5 hints', 'ShopItemNormal'),
    (5, 'Helicopter1', 1, 2, 'Helicopter', '1009|1', '300', 80, 0, 'Helicopter', 'ShopItemNormal'),
    (6, 'Helicopter5', 1, 2, 'Helicopter', '1009|5', '1200', 75, 0, '5 helicopters', 'ShopItemNormal'),
    (7, 'Gas1', 1, 2, 'Gas', '1008|1', '200', 70, 0, '30 min unlimited fuel', 'ShopItemGas'),
    (8, 'Gas4', 1, 2, 'Gas', '1008|4', '600', 65, 0, '2 h unlimited fuel', 'ShopItemGas'),
    (9, 'BoosterBundle', 1, 2, 'Pack', '1007|3&1009|3&1008|2', '1500', 60, 0, 'Booster Bundle', 'ShopItemPack'),
    (10, 'VideoBundle', 1, 3, 'Pack', '1001|50&1007|1&1009|1', 'FREE', 55, 0, 'Video Bundle', 'ShopItemPack'),
    (20, 'HolidayPack', 2, 2, 'Pack', '1007|5&1009|5&2002|2', '2000', 50, 1, 'Holiday Pack', 'ShopItemPack'),
    (21, 'DailyDeal', 3, 3, 'Helicopter', '1009|2', 'FREE', 40, 1, 'Daily deal', 'ShopItemNormal'),
    (30, 'EnergyVideo', 4, 3, 'Energy', '2001|1', '', 30, 0, '+1 energy for a video', 'EnergyBuyItem'),
    (31, 'Energy5', 4, 2, 'Energy', '2001|5', '300', 20, 0, 'Refill 5 energy', 'EnergyBuyItem'),
    (32, 'UnlimitedEnergy1h', 4, 2, 'UnlimitedEnergy', '2002|2', '600', 10, 0, '60 min unlimited energy', 'EnergyBuyItem'),
]
write('Shop', [dict(ID=i, Name=n, Type=t, Method=m, Image=im, Content=c, Price=p, Sort=s, Limit=l, Desc=d, Prefab=pf)
               for i, n, t, m, im, c, p, s, l, d, pf in shop])
