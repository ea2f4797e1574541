-- bench_frame's workload as a program of its own, for a peer to set our frame against: 1,000 bobbing
-- sprites of 4 checkered 64 x 64 pictures in 4 layers, 40 figures of 7 or 8 parts each (288 in all), and
-- 100 labels (750 glyphs) of which 5 change every frame, on a 750 x 1334 window, each frame presented.
--
--   love bench/peer/frame [frames]       (prints the median and 99th percentile ms a frame)
local W, H = 750, 1334
local SPRITES, FIGURES, LABELS, CHANGED = 1000, 40, 100, 5
local FONT = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"

local checkers, parts = {}, {}
local sprites, figures, labels = {}, {}, {}
local frames_wanted, frame, times = 600, 0, {}
local font

local function checker(index)
  local data = love.image.newImageData(64, 64)
  data:mapPixel(function(x, y)
    local v = ((math.floor(x / 8) + math.floor(y / 8)) % 2 == 1) and 1 or 180 / 255
    return v, 60 * index / 255, 1 - v, 1
  end)
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")
  return image
end

-- A simple random source with a fixed seed, so that every run draws the same scene.
local seed = 7
local function random(lo, hi)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return lo + (hi - lo) * seed / 2147483648
end

function love.load(args)
  frames_wanted = tonumber(args[1]) or frames_wanted
  love.window.setMode(W, H, { vsync = 0, resizable = false })
  for i = 0, 3 do checkers[i] = checker(i) end
  -- The figures' parts: pictures of their own, as the bake makes them (8 kinds).
  for i = 0, 7 do parts[i] = checker(i % 4) end
  for i = 0, SPRITES - 1 do
    sprites[#sprites + 1] = {
      x = W / 2 + random(-340, 340), y = H / 2 + random(-640, 640), phase = i, layer = i % 4,
      image = checkers[i % 4],
    }
  end
  table.sort(sprites, function(a, b) return a.layer < b.layer end)
  local total_parts = 0
  for i = 0, FIGURES - 1 do
    local count = (i % 5 < 1) and 8 or 7
    if total_parts + count > 288 then count = 288 - total_parts end
    total_parts = total_parts + count
    figures[#figures + 1] = {
      x = W / 2 + random(-320, 320), y = H / 2 + random(-600, 600), flip = (i % 2 == 1) and -1 or 1,
      count = count, t = 0.37 * i, walk = i % 3 == 0,
    }
  end
  -- The game's own font, read from outside the program's folder.
  local file = assert(io.open(FONT, "rb"))
  local bytes = file:read("*a")
  file:close()
  font = love.graphics.newFont(love.filesystem.newFileData(bytes, "font.ttf"), 28)
  love.graphics.setFont(font)
  for i = 0, LABELS - 1 do
    labels[#labels + 1] = {
      x = W / 2 - 250 + 250 * (i % 3) - 110, y = H / 2 + 620 - 37 * math.floor(i / 3) - 25,
      text = (i % 2 == 1) and "今日特价：草莓蛋糕" or "金币 1,234",
      outline = i % 4 == 0,
    }
  end
end

local function update()
  for _, s in ipairs(sprites) do
    s.phase = s.phase + 0.05
  end
  for _, f in ipairs(figures) do f.t = f.t + 1 / 60 end
  for i = 0, CHANGED - 1 do
    local l = labels[(frame * CHANGED + i) % #labels + 1]
    l.text = "金币 " .. (frame + i)
  end
end

local function draw()
  love.graphics.clear(0, 0, 0, 1)
  for _, s in ipairs(sprites) do
    love.graphics.draw(s.image, s.x, s.y + 10 * math.sin(s.phase), 0, 1, 1, 32, 32)
  end
  for _, f in ipairs(figures) do
    for p = 0, f.count - 1 do
      local swing = math.sin(f.t * (f.walk and 6 or 2) + p) * 0.2
      love.graphics.draw(parts[p % 8], f.x + f.flip * (p % 3 - 1) * 14, f.y - p * 9, swing, 0.5 * f.flip, 0.5,
                         32, 32)
    end
  end
  for _, l in ipairs(labels) do
    if l.outline then
      love.graphics.setColor(0.36, 0.23, 0.16, 1)
      love.graphics.print(l.text, l.x + 2, l.y)
      love.graphics.setColor(1, 1, 1, 1)
    end
    love.graphics.print(l.text, l.x, l.y)
  end
end

-- Our own loop: update, draw and present, each frame timed whole.
function love.run()
  love.load(love.arg.parseGameArguments(arg), arg)
  love.timer.step()
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    local t0 = love.timer.getTime()
    frame = frame + 1
    update()
    draw()
    love.graphics.present()
    times[#times + 1] = (love.timer.getTime() - t0) * 1000
    if #times >= frames_wanted + 30 then
      local kept = {}
      for i = 31, #times do kept[#kept + 1] = times[i] end  -- the first frames warm the caches
      table.sort(kept)
      print(string.format("peer frame: median %.2f ms, p99 %.2f ms over %d frames", kept[math.floor(#kept / 2) + 1],
                          kept[math.floor(#kept * 0.99) + 1], #kept))
      return 0
    end
  end
end
